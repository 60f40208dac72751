#pragma once
// The world as the main camera sees it: sprites and particle systems in sorting order, then by depth
// (the farther first), then in the order their objects were made; sprite masks applied to the sprites
// that ask for them.

#include <cstddef>
#include <vector>

#include "platform/render/picture_painter.h"

namespace bakery {

class Camera;
class Engine;
class MaskCompositor;
class Object;
class ParticleSystem;
class Sprite;

// How world units map to the pixels of the frame being drawn.
struct WorldView {
    const Camera* camera = nullptr;
    float frame_w = 0, frame_h = 0;  // pixels
    float pixels_per_unit = 1;       // the same across and down: the picture is never stretched

    static WorldView of(const Camera& camera, int frame_w, int frame_h);
    Vec2 to_pixels(Vec3 world) const;
    // Pixels of a length given for a 1080-pixel-tall screen (outline widths).
    float reference_pixels(float px_at_1080) const { return px_at_1080 * frame_h / 1080.0f; }
};

// One thing drawn in the world: a sprite or a particle system.
struct WorldDraw {
    const Sprite* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
    int order = 0;
    float depth = 0;        // in front of the camera
    std::size_t index = 0;  // the object's place in the world
};

// The active, enabled sprites and particle systems of the world (not on a canvas), in drawing order; with
// `only_under`, those of that object and its descendants only.
std::vector<WorldDraw> world_draw_order(const Engine& engine, const Camera& camera, const Object* only_under = nullptr);

// Whether `o` is `root` or one of its descendants.
bool is_under(const Object& o, const Object& root);

// The look and the placement of a sprite in the frame.
PictureLook sprite_look(const Sprite& sprite, const WorldView& view, PicturePainter& painter);
Placement sprite_placement(const Sprite& sprite, const WorldView& view, PicturePainter& painter);

class WorldPainter {
public:
    // `masks` is nullptr when the renderer cannot apply masks: masked sprites are then drawn as they are.
    // `frame` is the render target the frame is drawn into (nullptr: the window).
    // `only_under`: draw that object and its descendants only.
    void draw(const Engine& engine, const WorldView& view, PicturePainter& painter, MaskCompositor* masks,
              SDL_Texture* frame, const Object* only_under = nullptr);
};

}  // namespace bakery
