/*
 * Finds what is drawn under a screen point and the screen boxes that outline an object. Picking
 * walks the engine's draw orders backwards, UI first and then the world through the main camera,
 * and stops at the first box that holds the point. World boxes come from projecting corners to the
 * screen and enclosing them, so picking and outlining a sprite agree.
 */
#include "object_picker.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/world_painter.h"

namespace bakery {

namespace {

// The screen box around world points.
std::optional<ScreenRect> screen_box(const Camera& camera, std::initializer_list<Vec3> corners) {
    // The limits start inside out, so the first corner replaces them all. Corners landing at (10,
    // 40) and (30, 20) give x 10, y 20, width 20, height 20.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec3 c : corners) {
        const Vec3 s = camera.world_to_screen(c);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    // Still inside out when there were no corners or their coordinates were NaN.
    if (!(x1 >= x0 && y1 >= y0)) return std::nullopt;
    return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<ScreenRect> sprite_box(const Camera& camera, const Sprite& sprite) {
    const Object& o = sprite.object();
    Vec2 half{sprite.size.x / 2, sprite.size.y / 2};
    // All four corners are needed because a turned sprite can have its extremes at any of them;
    // the box is upright, so it also covers points beside the turned picture.
    return screen_box(camera, {o.transform_point({-half.x, -half.y, 0}), o.transform_point({half.x, -half.y, 0}),
                               o.transform_point({-half.x, half.y, 0}), o.transform_point({half.x, half.y, 0})});
}

}  // namespace

Object* ObjectPicker::pick(const Engine& engine, Vec2 screen, const Object* leave_out) {
    // The UI is drawn over the world; of the UI, the last drawn is on top.
    const std::vector<Object*> ui = ui_draw_order(engine);
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        if (leave_out && is_under(**it, *leave_out)) continue;
        if (ui_screen_rect(engine, **it).contains(screen)) return *it;
    }
    const Camera* camera = Camera::main(engine);
    if (!camera) return nullptr;
    const std::vector<WorldDraw> drawn = world_draw_order(engine, *camera);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        // Entries without a sprite can't be picked and don't hide what lies behind them.
        if (!it->sprite) continue;
        if (auto box = sprite_box(*camera, *it->sprite); box && box->contains(screen))
            return &const_cast<Object&>(it->sprite->object());
    }
    return nullptr;
}

std::optional<ScreenRect> ObjectPicker::drawn_bounds(const Engine& engine, const Object& object) {
    if (object.get_component<UiRect>() && canvas_of(object)) return ui_screen_rect(engine, object);
    const Camera* camera = Camera::main(engine);
    const Sprite* sprite = object.get_component<Sprite>();
    if (!camera || !sprite) return std::nullopt;
    return sprite_box(*camera, *sprite);
}

std::optional<ScreenRect> ObjectPicker::shape_bounds(const Engine& engine, const Object& object, bool& round) {
    const Camera* camera = Camera::main(engine);
    const Shape2D* shape = object.get_component<Shape2D>();
    if (!camera || !shape) return std::nullopt;
    // Set only once a camera and a shape are found; on nullopt the caller's value stays as it was.
    round = dynamic_cast<const CircleShape2D*>(shape) != nullptr;
    const Bounds2D b = shape->bounds();
    return screen_box(*camera, {{b.min().x, b.min().y, 0}, {b.max().x, b.max().y, 0}});
}

}  // namespace bakery
