/*
 * Draws masks and sprites into two textures of the frame's size and combines them by alpha before
 * the result reaches the frame. draw() makes sure the textures exist, fills the coverage first and
 * the scratch layer second, then hands over to one of two composing methods, which both leave the
 * frame as the render target. The textures are kept between calls and replaced when the size
 * changes.
 */
#include "platform/render/mask_compositor.h"

#include <algorithm>

namespace bakery {

namespace {

// Colour and alpha are scaled by the same factor, which keeps the layer premultiplied. Where the
// coverage is a quarter, inside keeps 1/4 of the pixel and outside keeps 3/4.
SDL_BlendMode keep_by_coverage(MaskSide side) {
    // dst = dst × coverage (inside), or dst × (1 − coverage) (outside); the source colour is not added.
    SDL_BlendFactor f = side == MaskSide::inside ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, f, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, f,
                                      SDL_BLENDOPERATION_ADD);
}

// The source colour is added as it is, because the scratch layer already holds colour times alpha;
// ordinary blending would multiply by alpha again and darken soft edges.
SDL_BlendMode premultiplied_over() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void clear(SDL_Renderer* r) {
    // Zero alpha matters as much as the black: pixels that nothing draws on must count as
    // uncovered or empty.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
}

}  // namespace

MaskCompositor::~MaskCompositor() { release_layers(); }

void MaskCompositor::release_layers() {
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (coverage_) SDL_DestroyTexture(coverage_);
    // Null pointers and a zero size make the next layers() call create both textures afresh.
    scratch_ = coverage_ = nullptr;
    width_ = height_ = 0;
    layer_pixels_ = {};
    coverage_pixels_ = {};
}

bool MaskCompositor::layers(int width, int height) {
    if (scratch_ && width_ == width && height_ == height) return true;
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (coverage_) SDL_DestroyTexture(coverage_);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    coverage_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    width_ = width;
    height_ = height;
    if (!scratch_ || !coverage_) return false;
    if (!custom_blend_) return SDL_SetTextureBlendMode(coverage_, SDL_BLENDMODE_BLEND) == 0;
    return SDL_SetTextureBlendMode(coverage_, SDL_BLENDMODE_BLEND) == 0 &&
           SDL_SetTextureBlendMode(scratch_, premultiplied_over()) == 0;
}

bool MaskCompositor::draw(SDL_Texture* frame, int width, int height, MaskSide side, const std::function<void()>& masks,
                          const std::function<void()>& sprites) {
    if (!layers(width, height)) return false;
    SDL_SetRenderTarget(renderer_, coverage_);
    clear(renderer_);
    masks();
    // The scratch layer is filled last because compose_with_blend_modes() relies on it still being
    // the target.
    SDL_SetRenderTarget(renderer_, scratch_);
    clear(renderer_);
    sprites();
    return custom_blend_ ? compose_with_blend_modes(frame, side) : compose_in_memory(frame, side);
}

bool MaskCompositor::compose_with_blend_modes(SDL_Texture* frame, MaskSide side) {
    // The scratch layer is still the target: the coverage multiplies it, then it goes over the frame.
    if (SDL_SetTextureBlendMode(coverage_, keep_by_coverage(side)) != 0) {
        SDL_SetRenderTarget(renderer_, frame);
        return false;
    }
    SDL_RenderCopy(renderer_, coverage_, nullptr, nullptr);
    SDL_SetTextureBlendMode(coverage_, SDL_BLENDMODE_BLEND);
    // The target has to change before the second copy, since a texture cannot be drawn onto
    // itself.
    SDL_SetRenderTarget(renderer_, frame);
    SDL_RenderCopy(renderer_, scratch_, nullptr, nullptr);
    return true;
}

bool MaskCompositor::compose_in_memory(SDL_Texture* frame, MaskSide side) {
    // A band of rows at a time, so the copies in memory stay small beside the layers.
    constexpr int kBandRows = 32;
    const int pitch = width_ * 4;
    const std::size_t band_pixels = static_cast<std::size_t>(width_) * kBandRows;
    layer_pixels_.resize(band_pixels);
    coverage_pixels_.resize(band_pixels);
    const bool inside = side == MaskSide::inside;
    bool ok = true;
    // The last band may be shorter: with 100 rows the bands start at 0, 32, 64 and 96, and the
    // last has 4 rows.
    for (int top = 0; ok && top < height_; top += kBandRows) {
        const SDL_Rect band{0, top, width_, std::min(kBandRows, height_ - top)};
        const std::size_t count = static_cast<std::size_t>(band.w) * static_cast<std::size_t>(band.h);
        // SDL reads pixels back from the current target, so each layer is made the target before
        // its read.
        SDL_SetRenderTarget(renderer_, scratch_);
        ok = SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, layer_pixels_.data(), pitch) == 0;
        SDL_SetRenderTarget(renderer_, coverage_);
        ok = ok && SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, coverage_pixels_.data(), pitch) == 0;
        if (!ok) break;
        // The layer's premultiplied colour times the coverage's share, back to plain colour and alpha, so
        // that ordinary blending lays it over the frame: plain colour × alpha + frame × (1 − alpha).
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t p = layer_pixels_[i];
            const std::uint32_t a = p >> 24;
            const std::uint32_t covered = coverage_pixels_[i] >> 24;
            const std::uint32_t share = inside ? covered : 255 - covered;
            if (a == 0 || share == 0) {
                layer_pixels_[i] = 0;
                continue;
            }
            // Undoes the premultiplying, rounded to nearest and capped at 255: a stored 64 at
            // alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 has been dealt with above, so
            // there is no division by zero.
            auto plain = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            const std::uint32_t r = plain((p >> 16) & 0xff), g = plain((p >> 8) & 0xff), b = plain(p & 0xff);
            // Product of two 0 to 255 shares, rounded: alpha 128 with share 128 gives (16384 +
            // 127) / 255 = 64.
            const std::uint32_t alpha = (a * share + 127) / 255;
            layer_pixels_[i] = (alpha << 24) | (r << 16) | (g << 8) | b;
        }
        // The coverage layer's band has been read: it carries the result to the frame.
        ok = SDL_UpdateTexture(coverage_, &band, layer_pixels_.data(), pitch) == 0;
    }
    // The frame is the target again even after a failed band, and the copy happens only once every
    // band is done, so a failure leaves the frame untouched.
    SDL_SetRenderTarget(renderer_, frame);
    if (ok) SDL_RenderCopy(renderer_, coverage_, nullptr, nullptr);
    return ok;
}

}  // namespace bakery
