/*
 * Supplies the shared drag arithmetic, with both drag models converting screen points through the
 * main camera.
 */
#include "baking/drag_models.h"

#include "platform/core/errors.h"
#include "platform/render/camera.h"

namespace bakery::drag {

float limit(float v, float a, float b) {
    if (v < a) return a;
    if (v > b) return b;
    return v;
}

Vec3 screen_to_world(const Engine& engine, Vec2 screen, float depth) {
    const Camera* camera = Camera::main(engine);
    if (!camera) throw MissingReferenceError("the scene has no main camera");
    return camera->screen_to_world({screen.x, screen.y, depth});
}

// Using depth 0 here and in point makes the conversions cancel: with pointer and camera unmoved,
// point gives back item_world.
void OffsetDrag::begin(const Engine& engine, Vec3 item_world, Vec2 pointer) {
    offset_ = item_world - screen_to_world(engine, pointer, 0.0f);
}

Vec3 OffsetDrag::point(const Engine& engine, Vec2 pointer) const {
    return screen_to_world(engine, pointer, 0.0f) + offset_;
}

}  // namespace bakery::drag
