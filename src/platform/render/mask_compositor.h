#pragma once
// Applies sprite masks with render targets and custom blend modes. A run of masked sprites (consecutive
// in draw order, with the same interaction and the same masks) is drawn into a scratch layer; the masks'
// coverage (their union, so overlapping masks never cancel) is drawn into a second layer; the scratch
// layer is multiplied by the coverage (visible inside) or by what it leaves (visible outside) and laid
// over the frame. Layers hold premultiplied colour, which is what drawing over a clear layer makes.

#include <functional>

#include <SDL.h>

namespace bakery {

enum class MaskSide { inside, outside };

class MaskCompositor {
public:
    explicit MaskCompositor(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    // Draws `sprites` (into the scratch layer) shown only on `side` of what `masks` draws, onto the frame
    // `frame` (nullptr: the window). False when the renderer lacks what it takes; nothing is drawn then.
    bool draw(SDL_Texture* frame, int width, int height, MaskSide side, const std::function<void()>& masks,
              const std::function<void()>& sprites);

private:
    bool layers(int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* scratch_ = nullptr;
    SDL_Texture* coverage_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace bakery
