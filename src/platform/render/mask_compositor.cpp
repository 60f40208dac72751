#include "platform/render/mask_compositor.h"

namespace bakery {

namespace {

SDL_BlendMode keep_by_coverage(MaskSide side) {
    // dst = dst × coverage (inside), or dst × (1 − coverage) (outside); the source colour is not added.
    SDL_BlendFactor f = side == MaskSide::inside ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, f, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, f,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode premultiplied_over() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

void clear(SDL_Renderer* r) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
}

}  // namespace

MaskCompositor::~MaskCompositor() {
    if (scratch_) SDL_DestroyTexture(scratch_);
    if (coverage_) SDL_DestroyTexture(coverage_);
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
    return SDL_SetTextureBlendMode(coverage_, SDL_BLENDMODE_BLEND) == 0 &&
           SDL_SetTextureBlendMode(scratch_, premultiplied_over()) == 0;
}

bool MaskCompositor::draw(SDL_Texture* frame, int width, int height, MaskSide side, const std::function<void()>& masks,
                          const std::function<void()>& sprites) {
    if (!layers(width, height)) return false;
    SDL_SetRenderTarget(renderer_, coverage_);
    clear(renderer_);
    masks();
    SDL_SetRenderTarget(renderer_, scratch_);
    clear(renderer_);
    sprites();
    if (SDL_SetTextureBlendMode(coverage_, keep_by_coverage(side)) != 0) {
        SDL_SetRenderTarget(renderer_, frame);
        return false;
    }
    SDL_RenderCopy(renderer_, coverage_, nullptr, nullptr);
    SDL_SetTextureBlendMode(coverage_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, frame);
    SDL_RenderCopy(renderer_, scratch_, nullptr, nullptr);
    return true;
}

}  // namespace bakery
