/*
 * Carries an item through a press, drag and release cycle. Setup records the home position and
 * sprite order, press changes the item's look and fixes the grab offset that each drag step uses,
 * and release restores what setup recorded. Each handler notifies its event last, so subscribers
 * see the item already updated.
 */
#include "baking/Cash_Drag.h"

#include "baking/scene_lookup.h"
#include "effects/DownArrowEffect.h"
#include "effects/LeftArrowEffect.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(Cash_Drag)

Ref<Cash_Drag> Cash_Drag::instance;

void Cash_Drag::describe(ClassBuilder<Cash_Drag>& c) {
    // downArrow() finds "Arrow" too, but nothing calls it (it is no operation): no scene needs one.
    c.finds({"ClickSound_01"});
    c.field("pos", &Cash_Drag::pos);
    c.field("sortOrder", &Cash_Drag::sortOrder);
    c.field("OriginalObject", &Cash_Drag::OriginalObject);
    c.field("IndicationObject", &Cash_Drag::IndicationObject);
    c.class_field("instance", &Cash_Drag::instance);
}

// Looked up by name at each use: an item named "Coin" needs a twin named "Coin (1)", so renaming
// either one breaks the pair.
Object& Cash_Drag::twin() { return require_object(*this, object().name() + " (1)"); }

void Cash_Drag::setup() {
    instance = Ref<Cash_Drag>(this);
    value1 = 0.1f;
    // Taken once, not at each press: an item picked up in the middle of a tween still returns
    // here.
    pos = object().position();
    sortOrder = require_component<Sprite>(object(), "Sprite").order;
}

void Cash_Drag::on_press() {
    offset.begin(engine(), object().position(), engine().input().pointer_position());
    tween::pause(object());
    require_component<Sprite>(object(), "Sprite").order = kHeldOrder;
    require_component<Sprite>(twin(), "Sprite").color = {1, 1, 1, 0.5f};
    require_component<AudioSource>(require_object(*this, "ClickSound_01"), "AudioSource").play();
    ActionDownEvent.notify();
}

void Cash_Drag::on_drag() {
    Vec3 w = offset.point(engine(), engine().input().pointer_position());
    // The shift is added to the offset drag's point: (3, 2) puts the item at (2.8, 2.5, 0).
    object().set_position({w.x + kShiftX, w.y + kShiftY, screenPoint.z});
    ActionMoveEvent.notify();
}

void Cash_Drag::on_release() {
    tween::resume(object());
    require_component<Sprite>(object(), "Sprite").order = sortOrder;
    object().set_position(pos);
    // Alpha 0 hides the twin but leaves it active, so the next press can find it by name.
    require_component<Sprite>(twin(), "Sprite").color = {1, 1, 1, 0};
    ActionUpEvent.notify();
}

void Cash_Drag::downArrow(float pX, float pY) {
    Object& arrow = require_object(*this, "Arrow");
    auto& sprite = require_component<Sprite>(arrow, "Sprite");
    sprite.color = {1, 1, 1, 0};
    tween::stop(arrow);
    if (auto* down = arrow.get_component<DownArrowEffect>()) world().destroy(*down);
    if (auto* left = arrow.get_component<LeftArrowEffect>()) world().destroy(*left);
    arrow.set_position({pX, pY, 0});
    arrow.add_component<DownArrowEffect>();
    sprite.color = {1, 1, 1, 1};
}

}  // namespace bakery
