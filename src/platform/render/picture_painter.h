#pragma once
// Draws pictures (art files and vector shapes) into the current render target: rasterised at the size
// they are drawn, cached, tinted, rotated, flipped, and with a wrapping texture offset.

#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/render/art_library.h"
#include "platform/render/quad_batch.h"
#include "platform/render/texture_cache.h"
#include "platform/render/vector_shape.h"

namespace bakery {

struct PictureLook {
    std::string image;                      // an art name; empty: the shape
    ShapeKind shape = ShapeKind::rectangle;
    float corner_radius = 0.2f;
    std::vector<Vec2> polygon;              // polygon corners in pixels inside the box, y down
    float outline = 0;                      // pixels
    Color fill{1, 1, 1, 1};
    Color outline_color{0, 0, 0, 1};
    // > 0: the outline is the fill this much darker, whatever the fill (outline_color is not used); the
    // shape is then one texture tinted by the fill, so colour tweens cost nothing.
    float outline_shade = 0;
};

// Where a picture goes, in pixels of the render target.
struct Placement {
    Vec2 centre;                // the box's centre
    Vec2 size;                  // the box the picture is stretched to
    float angle = 0;            // degrees, clockwise on screen, about `pivot`
    Vec2 pivot{0.5f, 0.5f};     // as a fraction of the box from its top-left corner
    bool flip_x = false, flip_y = false;
    // The part of the picture shown, repeating: from `texture_offset` (in picture widths and heights,
    // y up), `texture_scale` pictures across and down (scrolling backgrounds, tiled patterns).
    Vec2 texture_offset{0, 0};
    Vec2 texture_scale{1, 1};
};

// The largest box of the given proportions (width over height) inside `box`.
Vec2 fit_inside(float aspect, Vec2 box);

class PicturePainter {
public:
    PicturePainter(SDL_Renderer* renderer, TextureCache& cache, ArtLibrary& art, Log& log);

    // Drawing is gathered per texture: flush() before changing the render target or blend state, and at
    // the end of the frame.
    void draw(const PictureLook& look, const Placement& at);
    // A texture of its own (rendered text), tinted, turned `angle` degrees about the target point `pivot`.
    void draw_texture(SDL_Texture* texture, const SDL_FRect& dst, float angle, SDL_FPoint pivot, Color tint);
    void flush();
    const QuadBatch& batch() const { return batch_; }
    // A picture's outline in white: the pixels at least `cutoff` opaque, fully opaque; the rest clear
    // (what a sprite mask made from a picture covers).
    void draw_cutout(const std::string& image, float cutoff, const Placement& at);
    // A picture's width over height (1 for shapes and unreadable pictures, which are reported once).
    float art_aspect(const std::string& image);
    // Reports a content problem once per text.
    void warn_once(const std::string& text);

    // The texture-size ladder: sizes are rounded up to steps of 2^(1/8), so a picture that grows or
    // shrinks is rasterised again only every ~9% of size.
    static int quantise(float pixels);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        float box_w = 0, box_h = 0;  // the box inside the texture, in texture pixels
        float margin = 0;            // transparent margin around the box, in texture pixels
    };
    // `size`: the pixels a shape is rasterised at; `box`: the pixels it is drawn at.
    void draw_shape(const PictureLook& look, const Placement& at, Vec2 box, Vec2 size);
    Texture shape_texture(const PictureLook& look, Vec2 size, const ShapePaint& paint);
    Texture art_texture(const std::string& image, Vec2 size, float cutoff = -1);
    void copy(const Texture& t, const Placement& at, Vec2 box, Color tint);

    TextureCache& cache_;
    ArtLibrary& art_;
    Log& log_;
    std::set<std::string> warned_;
    QuadBatch batch_;
};

}  // namespace bakery
