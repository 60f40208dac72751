/*
 * Tells a tap from a drag on a topping and acts on it at the release. The press records the start,
 * a drag sets moved_ once the finger leaves the tap distance, and the release reads moved_ to
 * choose between a tap's effect and a drop. The wiggle a tap starts then runs down in the step.
 */
#include "baking/decoration/PlacedTopping.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "baking/decoration/ToppingTray.h"
#include "baking/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(PlacedTopping)

namespace {
constexpr int kHeldOrder = 34;
constexpr double kWigglesPerSecond = 4.0;
}  // namespace

bool PlacedTopping::lit() const {
    const Object* f = flame.get();
    return f && f->active_self();
}

void PlacedTopping::step() {
    if (wiggle_left_ <= 0) return;
    wiggle_left_ = std::max(0.0, wiggle_left_ - delta_time());
    const double t = kWiggleSeconds - wiggle_left_;
    // The swing shrinks to nothing: 0.0625 s after the tap the sine is 1 and fade is 0.875, giving
    // 12.25 degrees. The clamp at 0 makes the last step set an angle of exactly 0.
    const double fade = wiggle_left_ / kWiggleSeconds;
    const double angle = kWiggleDegrees * fade * std::sin(2.0 * std::numbers::pi * kWigglesPerSecond * t);
    object().set_local_rotation({0, 0, static_cast<float>(angle)});
}

void PlacedTopping::on_press() {
    pressed_at_ = object().position();
    grab_.begin(engine(), pressed_at_, engine().input().pointer_position());
    moved_ = false;
}

void PlacedTopping::on_drag() {
    const Vec3 to = grab_.point(engine(), engine().input().pointer_position());
    // Once moved_ is set this test is skipped, so bringing the finger back to the start does not
    // turn a drag into a tap.
    if (!moved_ && distance(Vec3{to.x, to.y, pressed_at_.z}, pressed_at_) <= kTapDistance) return;
    if (!moved_) {
        moved_ = true;
        Sprite& sprite = require_component<Sprite>(object(), "Sprite");
        // Saved only as the drag begins; saving on later calls would store kHeldOrder itself.
        held_order_ = sprite.order;
        sprite.order = kHeldOrder;
    }
    object().set_position({to.x, to.y, pressed_at_.z});
}

void PlacedTopping::on_release() {
    if (!moved_) {
        if (Object* f = flame.get()) {
            f->set_active(!f->active_self());
            if (ToppingTray* t = tray.get()) t->light(lit());
        }
        wiggle_left_ = kWiggleSeconds;
        return;
    }
    moved_ = false;
    require_component<Sprite>(object(), "Sprite").order = held_order_;
    ToppingTray* t = tray.get();
    // Without a tray there is no surface, so the topping is removed as if dropped off the cake.
    Object* surface = t ? t->surface_at(object().position().xy()) : nullptr;
    if (!surface) {
        world().destroy(object());  // back to the tray, which always has more
        return;
    }
    if (surface != object().parent()) object().set_parent(surface);
}

void PlacedTopping::dump_state(nlohmann::json& out) const {
    out["wiggling"] = wiggling();
    if (flame) out["lit"] = lit();
}

}  // namespace bakery
