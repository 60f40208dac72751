#pragma once
// Screen-space UI: every active canvas, lowest order first, its elements in hierarchy order: images
// (with their outline and shadow), the state of buttons (pressed: darker and sunk into the shadow; not
// interactable: faded), and text.

#include "platform/render/font_library.h"
#include "platform/render/picture_painter.h"

namespace bakery {

class Engine;
class Object;
class Text;

class UiPainter {
public:
    UiPainter(TextureCache& cache, FontLibrary& fonts);
    // screen_to_pixels: frame pixels per engine screen point.
    void draw(const Engine& engine, float screen_to_pixels, PicturePainter& pictures);

private:
    void draw_text(const Text& text, const Placement& box, float scale, Color tint, PicturePainter& pictures);
    SDL_Texture* text_texture(const Text& text, int pixel_size, int outline, int wrap_width, PicturePainter& pictures);

    TextureCache& cache_;
    FontLibrary& fonts_;
};

}  // namespace bakery
