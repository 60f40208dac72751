/*
 * Carries a tray item under the finger, returns it to its place at the release, and asks the tray
 * for a copy if it was dragged. The press must come first: it saves the place and sorting order
 * that the release restores, and sets held_, without which drag and release do nothing.
 */
#include "baking/decoration/ToppingSource.h"

#include "baking/decoration/ToppingTray.h"
#include "baking/drag_models.h"
#include "baking/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(ToppingSource)

ToppingTray& ToppingSource::tray() const {
    // The search climbs from the parent, so the nearest enclosing tray is used.
    for (Object* o = object().parent(); o; o = o->parent())
        if (auto* tray = o->get_component<ToppingTray>()) return *tray;
    throw MissingReferenceError("the topping \"" + object().name() + "\" is in no ToppingTray");
}

Vec3 ToppingSource::under_finger() const {
    const Vec2 p = engine().input().pointer_position();
    const Vec3 at = drag::pointer_follow_point(engine(), p.x, p.y);
    return {at.x, at.y, object().position().z};
}

void ToppingSource::on_press() {
    home_ = object().local_position();
    home_world_ = object().position();
    Sprite& sprite = require_component<Sprite>(object(), "Sprite");
    home_order_ = sprite.order;
    held_ = true;
}

void ToppingSource::on_drag() {
    if (!held_) return;
    require_component<Sprite>(object(), "Sprite").order = kHeldOrder;
    object().set_position(under_finger());
}

void ToppingSource::on_release() {
    if (!held_) return;
    held_ = false;
    // Taken before the item goes home, since the drop point would otherwise be lost to the reset.
    const Vec3 at = under_finger();
    const bool was_dragged = distance(at, home_world_) > kTapDistance;
    object().set_local_position(home_);
    require_component<Sprite>(object(), "Sprite").order = home_order_;
    if (was_dragged) tray().place(*this, at.xy());
}

}  // namespace bakery
