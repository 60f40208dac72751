#pragma once
// Textured quads gathered into one SDL_RenderGeometry call while they share a texture: the renderer pays
// per draw call, so a repeating wall, a shower of particles or a scene's many pictures of one texture cost
// one call. Flush before changing the render target or drawing by other means. A quad that reaches past
// the render target is cut to it.

#include <vector>

#include <SDL.h>

namespace bakery {

class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `src` in texture pixels, `dst` in target pixels, turned `angle` degrees clockwise about `centre`
    // (relative to dst's corner), mirrored by `flip` (SDL_RendererFlip bits), multiplied by `tint`.
    void add(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_FPoint centre, int flip,
             SDL_Color tint);
    void flush();
    std::size_t calls() const { return calls_; }  // geometry calls made so far

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::size_t calls_ = 0;
};

}  // namespace bakery
