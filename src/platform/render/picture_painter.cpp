/*
 * Turns shapes and art pictures into cached textures and queues them, placed, tinted and rotated,
 * in a sprite batch. draw() chooses between art and shape and limits the raster size;
 * shape_texture() or art_texture() then finds the texture under a key built from all that affects
 * its pixels, or rasterises it. copy() stretches the result over the drawn box, whatever size it
 * was rasterised at. Failures are logged once per message and yield an empty texture, which copy()
 * skips.
 */
#include "platform/render/picture_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL_image.h>

namespace bakery {

namespace {

constexpr int kMaxTextureSide = 4096;
// Rasterising costs about 40 ns a pixel, so big pictures are rasterised smaller and stretched: a shape's
// edges stay smooth at twice the size, and a full-screen picture costs ~20 ms instead of ~80 ms once.
constexpr float kLargestShapeRaster = 512;
constexpr float kLargestArtRaster = 1024;

// The size to rasterise a picture drawn `drawn` pixels large, `repeats` times across and down.
Vec2 raster_size(Vec2 drawn, Vec2 repeats, float largest) {
    // One repeat is measured, then shrunk with its proportions kept: 2048 x 1024 repeated 2 x 1 is
    // 1024 x 1024 per repeat, and a limit of 512 halves that to 512 x 512. Repeats below 1 count
    // as 1.
    Vec2 one{drawn.x / std::max(1.0f, repeats.x), drawn.y / std::max(1.0f, repeats.y)};
    float side = std::max(one.x, one.y);
    if (side > largest) one = one * (largest / side);
    return one;
}

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::string hex(Color c) {
    char buf[12];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    return buf;
}

std::string shape_key(const PictureLook& look, int w, int h, float outline, const ShapePaint& paint) {
    // The outline arrives in half pixels, so doubling it gives a whole number. Corner radii are
    // told apart to a thousandth and polygon corners to a pixel; looks that round alike share a
    // texture. Anything new that changes the drawn shape must join the key, or a stale texture
    // would be returned.
    std::string key = "shape:" + std::to_string(static_cast<int>(look.shape)) + ":" + std::to_string(w) + "x" +
                      std::to_string(h) + ":o" + std::to_string(std::lround(outline * 2)) + ":f" +
                      (paint.fill ? hex(*paint.fill) : "-") + ":s" + (paint.outline ? hex(*paint.outline) : "-");
    if (look.shape == ShapeKind::rounded_rect) key += ":r" + std::to_string(std::lround(look.corner_radius * 1000));
    if (look.shape == ShapeKind::polygon)
        for (Vec2 p : look.polygon) key += ":" + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
    return key;
}

}  // namespace

Vec2 fit_inside(float aspect, Vec2 box) {
    // An aspect that is not positive (or is NaN) or a box without height leaves the box as it is.
    if (!(aspect > 0) || box.y == 0) return box;
    // The side that is too long is shortened: for aspect 2, a 300 x 100 box gives 200 x 100 and a
    // 100 x 100 box gives 100 x 50.
    return std::abs(box.x / box.y) > aspect ? Vec2{box.y * aspect, box.y} : Vec2{box.x, box.x / aspect};
}

PicturePainter::PicturePainter(SDL_Renderer* renderer, TextureCache& cache, ArtLibrary& art, Log& log)
    : cache_(cache), art_(art), log_(log), batch_(renderer) {}

void PicturePainter::draw_texture(SDL_Texture* texture, const SDL_FRect& dst, float angle, SDL_FPoint pivot, Color tint) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
    // The pivot comes in the same coordinates as dst, while the batch takes it relative to dst's
    // corner.
    batch_.add(texture, SDL_Rect{0, 0, w, h}, dst, static_cast<double>(angle), SDL_FPoint{pivot.x - dst.x, pivot.y - dst.y},
               SDL_FLIP_NONE, SDL_Color{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)});
}

void PicturePainter::flush() { batch_.flush(); }

int PicturePainter::quantise(float pixels) {
    // Written as a negation so that NaN also ends up as 1.
    if (!(pixels > 0)) return 1;
    if (pixels <= 16) return std::max(1, static_cast<int>(std::ceil(pixels)));
    // Above 16 pixels, sizes round up to eight steps per doubling, so a picture that grows
    // smoothly reuses textures instead of making one per frame. For 100, log2 times 8 is 53.15,
    // which goes up to 54, and 2^(54/8) = 107.6 gives 108. The small subtractions keep exact steps
    // in place: 32 stays 32.
    double steps = std::ceil(std::log2(static_cast<double>(pixels)) * 8.0 - 1e-9);
    int q = static_cast<int>(std::ceil(std::exp2(steps / 8.0) - 1e-6));
    return std::min(q, kMaxTextureSide);
}

void PicturePainter::warn_once(const std::string& text) {
    if (warned_.insert(text).second) log_.warning(text);
}

float PicturePainter::art_aspect(const std::string& image) {
    std::string error;
    auto a = art_.aspect(image, error);
    if (!a) {
        warn_once(error);
        // An unreadable picture is treated as square, so callers still get a usable ratio.
        return 1;
    }
    return *a;
}

PicturePainter::Texture PicturePainter::shape_texture(const PictureLook& look, Vec2 size, const ShapePaint& paint) {
    const int qw = quantise(size.x), qh = quantise(size.y);
    // Texture pixels per requested pixel: a width of 100 is rasterised at 108, so kx is 1.08. The
    // floor of 0.001 prevents a division by zero.
    const float kx = static_cast<float>(qw) / std::max(size.x, 1e-3f), ky = static_cast<float>(qh) / std::max(size.y, 1e-3f);
    ShapeGeometry g;
    g.kind = look.shape;
    g.width = static_cast<float>(qw);
    g.height = static_cast<float>(qh);
    g.corner_radius = look.corner_radius;
    // Rasterised so that the outline is `outline` pixels wide once scaled to the drawn size.
    g.outline = std::round(look.outline * (kx + ky)) / 2;
    if (look.shape == ShapeKind::polygon)
        for (Vec2 p : look.polygon) g.points.push_back({p.x * kx, p.y * ky});
    const float margin = shape_margin(g);

    std::string key = shape_key(look, qw, qh, g.outline, paint);
    Texture t{cache_.find(key), static_cast<float>(qw), static_cast<float>(qh), margin};
    if (t.texture) return t;
    std::string svg = shape_svg(g, paint);
    SDL_Surface* s = nullptr;
    // The stream reads the string's own memory, so svg has to stay alive until the stream is
    // closed.
    if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
        // Zero for both sides keeps the size written in the SVG. The loader leaves the stream
        // open, hence the close that follows.
        s = IMG_LoadSizedSVG_RW(rw, 0, 0);
        SDL_RWclose(rw);
    }
    if (!s) {
        warn_once(std::string("cannot rasterise a shape: ") + IMG_GetError());
        return {};
    }
    t.texture = cache_.put(key, s);
    return t;
}

namespace {

// Keeps the pixels at least `cutoff` opaque as opaque white, clears the rest.
SDL_Surface* cut_out(SDL_Surface* s, float cutoff) {
    // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, which makes
    // px[3] the alpha below. The surface passed in is freed even when the conversion fails, so the
    // caller must drop its pointer.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    const Uint8 threshold = channel(cutoff);
    for (int y = 0; y < rgba->h; ++y) {
        Uint8* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            Uint8* px = row + x * 4;
            // A cutoff of 0.5 becomes 128, so alpha 127 is cleared and 128 kept. The test against
            // 0 keeps fully transparent pixels out even at cutoff 0.
            const bool in = px[3] > 0 && px[3] >= threshold;
            px[0] = px[1] = px[2] = 255;
            px[3] = in ? 255 : 0;
        }
    }
    return rgba;
}

}  // namespace

PicturePainter::Texture PicturePainter::art_texture(const std::string& image, Vec2 size, float cutoff) {
    bool scalable = art_.scalable(image);
    int qw = 0, qh = 0;
    if (scalable) {
        // Rasterised to cover the box (one side exact), so a stretched picture stays sharp.
        if (size.x / std::max(size.y, 1e-3f) >= art_aspect(image)) qw = quantise(size.x);
        else qh = quantise(size.y);
    }
    // A picture that does not scale has one texture for every drawn size, so its key carries no
    // size. With aspect 1 in a 300 x 100 box, a scalable one is wider than needed in neither
    // direction: its width is set to 305 and the key ends in 305x0.
    std::string key = "art:" + image + (scalable ? ":" + std::to_string(qw) + "x" + std::to_string(qh) : "");
    // A negative cutoff means no cutting out. Cutoffs that round to the same alpha byte share a
    // texture.
    if (cutoff >= 0) key += ":cut" + std::to_string(channel(cutoff));
    SDL_Texture* tex = cache_.find(key);
    if (!tex) {
        std::string error;
        SDL_Surface* s = art_.rasterise(image, qw, qh, error);
        if (!s) {
            warn_once(error);
            return {};
        }
        if (cutoff >= 0 && !(s = cut_out(s, cutoff))) {
            warn_once("cannot cut out picture \"" + image + "\": " + std::string(SDL_GetError()));
            return {};
        }
        tex = cache_.put(key, s);
        if (!tex) {
            warn_once("cannot make a texture of picture \"" + image + "\": " + SDL_GetError());
            return {};
        }
    }
    int w = 0, h = 0;
    // The real size is asked for, because at most one side was fixed above.
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    return {tex, static_cast<float>(w), static_cast<float>(h), 0};
}

void PicturePainter::copy(const Texture& t, const Placement& at, Vec2 box, Color tint) {
    if (!t.texture || t.box_w <= 0 || t.box_h <= 0) return;
    const SDL_Color colour{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    // An opaque picture drawn opaque needs no blending, which spares reading what is below.
    const SDL_BlendMode mode = colour.a == 255 && cache_.opaque(t.texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_BlendMode current = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t.texture, &current);
    if (current != mode) {
        // The blend mode belongs to the texture, not to a queued piece, so pieces already waiting
        // are sent out before it changes.
        batch_.flush();
        SDL_SetTextureBlendMode(t.texture, mode);
    }
    const float sx = box.x / t.box_w, sy = box.y / t.box_h;
    const int flip = (at.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (at.flip_y ? SDL_FLIP_VERTICAL : 0);
    // A pivot of 0.5 is the centre and 0 is the left or top edge for a positive size: centre 100
    // and width 40 put pivot 0 at 80.
    const SDL_FPoint pivot{at.centre.x + (at.pivot.x - 0.5f) * at.size.x, at.centre.y + (at.pivot.y - 0.5f) * at.size.y};
    const Vec2 box_tl{at.centre.x - box.x / 2, at.centre.y - box.y / 2};
    auto emit = [&](const SDL_Rect& src, const SDL_FRect& dst) {
        batch_.add(t.texture, src, dst, static_cast<double>(at.angle), SDL_FPoint{pivot.x - dst.x, pivot.y - dst.y}, flip,
                   colour);
    };
    if (at.texture_offset == Vec2{0, 0} && at.texture_scale == Vec2{1, 1}) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t.texture, nullptr, nullptr, &tw, &th);
        SDL_Rect src{0, 0, tw, th};
        // The destination grows by the scaled margin, so the part of an outline that lies outside
        // the box is drawn there: margin 2 at scale 0.5 starts 1 pixel before the box.
        SDL_FRect dst{box_tl.x - t.margin * sx, box_tl.y - t.margin * sy, static_cast<float>(tw) * sx,
                      static_cast<float>(th) * sy};
        emit(src, dst);
        return;
    }
    // A repeating picture: the box shows picture coordinates [offset, offset + scale) in each direction,
    // one piece per repeat it meets. Picture coordinates grow upwards, screen rows downwards, so down the
    // screen runs from -(offset.y + scale.y) to -offset.y.
    struct Piece {
        int src, len;     // texture pixels inside the box
        float dst, size;  // fraction of the box
    };
    auto pieces = [](float from, float span, int pixels) {
        std::vector<Piece> out;
        if (!(span > 0) || span > 64) return out;  // a repeat finer than this is no picture
        const float to = from + span;
        for (float k = std::floor(from); k < to; k += 1) {
            // From 0.25 over a span of 1 with 100 pixels there are two pieces: pixels 25 to 100
            // fill the first 0.75 of the box, then pixels 0 to 25 fill the rest. Pieces that round
            // to no pixels are dropped.
            float a = std::max(from, k), b = std::min(to, k + 1);
            int s0 = static_cast<int>(std::lround((a - k) * static_cast<float>(pixels)));
            int s1 = static_cast<int>(std::lround((b - k) * static_cast<float>(pixels)));
            if (s1 > s0) out.push_back({s0, s1 - s0, (a - from) / span, (b - a) / span});
        }
        return out;
    };
    const int bw = static_cast<int>(t.box_w), bh = static_cast<int>(t.box_h), m = static_cast<int>(t.margin);
    const auto xs = pieces(at.texture_offset.x, at.texture_scale.x, bw);
    // With offset 0.25 and scale 1 the range is -1.25 to -0.25, so the picture's bottom quarter
    // appears at the top of the box, above its upper three quarters.
    const auto ys = pieces(-(at.texture_offset.y + at.texture_scale.y), at.texture_scale.y, bh);
    for (const Piece& y : ys)
        for (const Piece& x : xs) {
            SDL_Rect src{m + x.src, m + y.src, x.len, y.len};
            // The flip flag mirrors the pixels within a piece; the place of the piece must be
            // mirrored too, or the repeats would appear in the wrong order. A piece at 0 with size
            // 0.75 moves to 0.25.
            float fx = at.flip_x ? 1 - x.dst - x.size : x.dst;
            float fy = at.flip_y ? 1 - y.dst - y.size : y.dst;
            SDL_FRect dst{box_tl.x + fx * box.x, box_tl.y + fy * box.y, x.size * box.x, y.size * box.y};
            emit(src, dst);
        }
}

void PicturePainter::draw_cutout(const std::string& image, float cutoff, const Placement& at) {
    Vec2 size{std::abs(at.size.x), std::abs(at.size.y)};
    if (size.x < 0.25f || size.y < 0.25f) return;
    // Clamping also keeps a negative cutoff from being read as "no cut-out" by art_texture().
    copy(art_texture(image, size, std::clamp(cutoff, 0.0f, 1.0f)), at, size, {1, 1, 1, 1});
}

void PicturePainter::draw(const PictureLook& look, const Placement& drawn) {
    // The negated test turns away NaN sizes along with those under a quarter of a pixel.
    if (!(std::abs(drawn.size.x) >= 0.25f && std::abs(drawn.size.y) >= 0.25f)) return;
    const Placement& at = drawn;
    const Vec2 box{std::abs(drawn.size.x), std::abs(drawn.size.y)};
    if (!look.image.empty()) {
        if (look.fill.a > 0)
            copy(art_texture(look.image, raster_size(box, at.texture_scale, kLargestArtRaster)), at, box, look.fill);
        return;
    }
    // The shape's pixels are rasterised at `size`; its outline is given for the drawn box.
    const Vec2 size = raster_size(box, at.texture_scale, kLargestShapeRaster);
    PictureLook scaled = look;
    // The outline shrinks by the mean of both scales: a 1000 x 500 box is rasterised at 512 x 256,
    // so an outline of 10 becomes 5.12 and is stretched back to 10 when drawn.
    const float k = (size.x / box.x + size.y / box.y) / 2;
    scaled.outline = look.outline * k;
    for (Vec2& p : scaled.polygon) p = {p.x * size.x / box.x, p.y * size.y / box.y};
    return draw_shape(scaled, at, box, size);
}

void PicturePainter::draw_shape(const PictureLook& look, const Placement& at, Vec2 box, Vec2 size) {
    if (look.shape == ShapeKind::polygon && look.polygon.size() < 3) return;
    // One texture for the shape and its outline, tinted where that keeps colour changes free.
    const Color white{1, 1, 1, 1};
    const bool outlined = look.outline > 0 && (look.outline_shade > 0 || look.outline_color.a > 0);
    // The order of the cases matters: a shade above 0 wins over an outline colour, and the last
    // case is reached only when there is no visible fill.
    if (!outlined) {
        if (look.fill.a > 0) copy(shape_texture(look, size, {white, std::nullopt}), at, box, look.fill);
    } else if (look.outline_shade > 0) {
        if (look.fill.a <= 0) return;
        // The tint multiplies the grey outline as well as the white fill: shade 0.5 under a fill
        // of (1, 0.5, 0) gives an outline of (0.5, 0.25, 0).
        Color shade{look.outline_shade, look.outline_shade, look.outline_shade, 1};
        copy(shape_texture(look, size, {white, shade}), at, box, look.fill);
    } else if (look.fill.a > 0) {
        // Two colours of their own: painted in, the fill's alpha fades both.
        Color fill = look.fill;
        // The alpha is applied once, by the tint; left in the painted fill it would count twice.
        // Each pair of colours needs its own texture here.
        fill.a = 1;
        copy(shape_texture(look, size, {fill, look.outline_color}), at, box, {1, 1, 1, look.fill.a});
    } else {
        copy(shape_texture(look, size, {std::nullopt, white}), at, box, look.outline_color);
    }
}

}  // namespace bakery
