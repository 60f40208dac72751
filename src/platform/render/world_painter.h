#pragma once
// The world as the main camera sees it: sprites (and what else lives in world space) in sorting order,
// then by depth (the farther first), then in the order their objects were made.

#include <cstddef>
#include <vector>

#include "platform/render/picture_painter.h"

namespace bakery {

class Camera;
class Engine;
class Sprite;

// How world units map to the pixels of the frame being drawn.
struct WorldView {
    const Camera* camera = nullptr;
    float frame_w = 0, frame_h = 0;  // pixels
    float pixels_per_unit = 1;       // the same across and down: the picture is never stretched
    float screen_to_pixels = 1;      // frame pixels per engine screen point (high-DPI windows)

    static WorldView of(const Camera& camera, int frame_w, int frame_h, int screen_w);
    Vec2 to_pixels(Vec3 world) const;
    // Pixels of a length given for a 1080-pixel-tall screen (outline widths).
    float reference_pixels(float px_at_1080) const { return px_at_1080 * frame_h / 1080.0f; }
};

struct SpriteDraw {
    const Sprite* sprite;
    float depth;        // in front of the camera
    std::size_t index;  // the object's place in the world
};

// The active, enabled sprites in the order they are drawn.
std::vector<SpriteDraw> sprites_in_draw_order(const Engine& engine, const Camera& camera);

// The look and the placement of a sprite in the frame.
PictureLook sprite_look(const Sprite& sprite, const WorldView& view, PicturePainter& painter);
Placement sprite_placement(const Sprite& sprite, const WorldView& view, PicturePainter& painter);

class WorldPainter {
public:
    void draw(const Engine& engine, const WorldView& view, PicturePainter& painter);
};

}  // namespace bakery
