/*
 * Projects an object's world geometry through the main camera and grows one pixel rectangle around
 * the projected points. `screen_bounds` walks the components and passes sprite corners and shape
 * bounds to `include`, which creates the box at its first point, so an optional still empty at the
 * end means nothing was found. UI elements bypass the camera and get their rectangle from the
 * canvas layout.
 */
#include "platform/render/screen_bounds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"

namespace bakery {

namespace {

// Grows `box` (window pixels) by a world point.
void include(const Camera& camera, Vec2 world, std::optional<ScreenRect>& box) {
    // Points are projected at world z 0; the object's own z plays no part in the box.
    const Vec3 p = camera.world_to_screen({world.x, world.y, 0});
    // The first point makes a box of no size. Starting from a zero rectangle would stretch the
    // result to the window's top-left corner.
    if (!box) {
        box = ScreenRect{p.x, p.y, 0, 0};
        return;
    }
    const float x0 = std::min(box->x, p.x), y0 = std::min(box->y, p.y);
    const float x1 = std::max(box->x + box->w, p.x), y1 = std::max(box->y + box->h, p.y);
    *box = {x0, y0, x1 - x0, y1 - y0};
}

// The corners of the sprite's picture in the world: its size (or polygon) scaled and turned with its object,
// as the painter draws it.
void include_sprite(const Camera& camera, const Sprite& sprite, std::optional<ScreenRect>& box) {
    const Object& o = sprite.object();
    const Vec3 s = o.lossy_scale();
    const Vec3 r = o.rotation();
    // A turn about y narrows the width and a turn about x the height: 60 degrees about y halves
    // the width.
    const Vec2 scale{s.x * std::cos(r.y * kDegreesToRadians), s.y * std::cos(r.x * kDegreesToRadians)};
    const float c = std::cos(r.z * kDegreesToRadians), n = std::sin(r.z * kDegreesToRadians);
    const Vec3 at = o.position();
    auto corner = [&](Vec2 local) {
        Vec2 scaled{local.x * scale.x, local.y * scale.y};
        // Scale, then turn, then move: a corner at (1, 0) with scale 2 and a 90 degree turn lands
        // 2 units above the object's position.
        include(camera, {at.x + scaled.x * c - scaled.y * n, at.y + scaled.x * n + scaled.y * c}, box);
    };
    // A polygon that also has an image takes the `size` rectangle below. One without points adds
    // nothing to the box.
    if (sprite.shape == "polygon" && sprite.image.empty()) {
        for (Vec2 p : sprite.points) corner(p);
        return;
    }
    const Vec2 half{sprite.size.x / 2, sprite.size.y / 2};
    for (Vec2 p : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) corner(p);
}

}  // namespace

ScreenRect united(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<ScreenRect> screen_bounds(const Engine& engine, const Object& object) {
    const Camera* camera = Camera::main(engine);
    if (!camera) return std::nullopt;
    std::optional<ScreenRect> box;
    for (const auto& c : object.components()) {
        if (c->destroying()) continue;
        if (const auto* sprite = dynamic_cast<const Sprite*>(c.get())) {
            include_sprite(*camera, *sprite, box);
        } else if (const auto* shape = dynamic_cast<const Shape2D*>(c.get()); shape && shape->enabled()) {
            const Bounds2D b = shape->bounds();
            include(*camera, b.min(), box);
            include(*camera, b.max(), box);
        }
    }
    return box;
}

std::optional<ScreenRect> ui_element_rect(const Engine& engine, const Object& object) {
    // Tested first because `ui_screen_rect` answers with the whole window for an object that has
    // no UiRect.
    if (!object.get_component<UiRect>() || !canvas_of(object)) return std::nullopt;
    return ui_screen_rect(engine, object);
}

}  // namespace bakery
