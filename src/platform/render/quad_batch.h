#pragma once
// Textured quads gathered into one SDL_RenderGeometry call while they share a texture: the renderer pays
// per draw call, so a repeating wall, a shower of particles or a scene's many pictures of one texture cost
// one call. Flush before changing the render target or drawing by other means. A quad that reaches past
// the render target is cut to it.
//
// SDL's software renderer works out each pixel's texture coordinate in 32-bit integers: a texel coordinate
// times eight times the triangle's area in pixels. Past 2^31 that wraps and it reads outside the texture
// (a 1280×720 picture drawn whole on a 1280×720 frame already does). On that renderer a piece too large for
// its texture is drawn as a grid of smaller pieces, each well inside the bound.

#include <vector>

#include <SDL.h>

namespace bakery {

class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer);

    // `src` in texture pixels, `dst` in target pixels, turned `angle` degrees clockwise about `centre`
    // (relative to dst's corner), mirrored by `flip` (SDL_RendererFlip bits), multiplied by `tint`.
    void add(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip,
             SDL_Color tint);
    void flush();
    std::size_t calls() const { return calls_; }  // geometry calls made so far

    // The largest triangle, in pixels of area, the software renderer draws safely from a texture whose
    // larger side is `texture_side` pixels.
    static double largest_safe_triangle(int texture_side);

private:
    // Adds a parallelogram (corners: top-left, top-right, bottom-left, bottom-right) as its two triangles,
    // or as a grid of smaller ones where the renderer needs it.
    void add_quad(const SDL_Vertex (&quad)[4], double largest_triangle);
    // Adds a triangle cut into pieces × pieces smaller ones.
    void add_triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int pieces);

    SDL_Renderer* renderer_;
    bool software_ = false;  // the renderer whose triangles must stay small (see above)
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t calls_ = 0;
};

}  // namespace bakery
