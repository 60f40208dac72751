#pragma once
// Applies sprite masks with render targets. A run of masked sprites (consecutive in draw order, with the
// same interaction and the same masks) is drawn into a scratch layer; the masks' coverage (their union,
// so overlapping masks never cancel) is drawn into a second layer; the scratch layer is multiplied by the
// coverage (visible inside) or by what it leaves (visible outside) and laid over the frame. Layers hold
// premultiplied colour, which is what drawing over a clear layer makes.
//
// A renderer with custom blend modes (OpenGL) does the multiplying and the laying over itself. One
// without them (the software renderer of headless runs) reads both layers back and multiplies them here.

#include <cstdint>
#include <functional>
#include <vector>

#include <SDL.h>

namespace bakery {

enum class MaskSide { inside, outside };

class MaskCompositor {
public:
    // `custom_blend`: the renderer composes with custom blend modes; otherwise the layers are composed
    // here, in memory.
    MaskCompositor(SDL_Renderer* renderer, bool custom_blend) : renderer_(renderer), custom_blend_(custom_blend) {}
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    // Draws `sprites` (into the scratch layer) shown only on `side` of what `masks` draws, onto the frame
    // `frame` (nullptr: the window). False when the renderer lacks what it takes; nothing is drawn then.
    bool draw(SDL_Texture* frame, int width, int height, MaskSide side, const std::function<void()>& masks,
              const std::function<void()>& sprites);

    // Frees the layers (and the rows composed in memory) until masks are drawn again.
    void release_layers();

private:
    bool layers(int width, int height);
    bool compose_with_blend_modes(SDL_Texture* frame, MaskSide side);
    bool compose_in_memory(SDL_Texture* frame, MaskSide side);

    SDL_Renderer* renderer_;
    bool custom_blend_;
    SDL_Texture* scratch_ = nullptr;
    SDL_Texture* coverage_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> coverage_pixels_, layer_pixels_;  // a band of rows, composing in memory
};

}  // namespace bakery
