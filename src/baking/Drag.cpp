#include "baking/Drag.h"

#include <nlohmann/json.hpp>

#include "baking/collisionDetection.h"
#include "baking/scene_lookup.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(Drag)

void Drag::describe(ClassBuilder<Drag>& c) {
    c.finds({"ItemDown", "IndicatorHolder", "tp1", "tp2", "tp3"});
    c.field("pos", &Drag::pos);
    c.field("sortOrder", &Drag::sortOrder);
    c.field("ClickButton", &Drag::ClickButton);
    c.field("OnUpSound", &Drag::OnUpSound);
    c.field("beaterSound", &Drag::beaterSound);
    c.field("IndicatorUps", &Drag::IndicatorUps);
    c.field("IndicatorDowns", &Drag::IndicatorDowns);
    c.op("randomSounds", &Drag::randomSounds);
}

void Drag::step() {
    Vec2 pointer = engine().input().pointer_position();
    x = pointer.x;
    y = pointer.y;
}

void Drag::on_press() {
    pos = object().position();
    if (Object* down = IndicatorDowns.get()) down->set_active(false);
    if (Object* up = IndicatorUps.get()) up->set_active(false);
    require_component<AudioSource>(require_object(*this, "ItemDown"), "AudioSource").play();
    collisionDetection::checks = false;
    if (Object* holder = find("IndicatorHolder")) holder->set_active(false);
    if (AudioSource* beater = beaterSound.get()) beater->play();
    // Read at the press, before the drag handler overwrites the order with kHeldOrder; read any
    // later, the release would restore the raised value.
    sortOrder = require_component<Sprite>(object(), "Sprite").order;
    ActionDownEvent.notify();
}

void Drag::on_drag() {
    if (went_in_) {
        ActionMoveEvent.notify();
        return;
    }
    require_component<Sprite>(object(), "Sprite").order = kHeldOrder;
    object().set_position(drag::pointer_follow_point(engine(), x, y));
    if (kCaptureBox.contains(object().local_position())) {
        p = true;
        engine().log().log("true");
    }
    if (p) {
        Vec2 held = kClamp.apply(object().position().xy());
        object().set_position({held.x, held.y, 0.0f});
    }
    ActionMoveEvent.notify();
}

void Drag::on_release() {
    // A miss, or a bag that poured, goes back to its place. The egg and the butter, once in, belong to their
    // clip, which takes them into the bowl: sent back, or held by the finger, what they leave (the cracked
    // egg, the butter pieces) would stand beside the bowl whenever the finger let go after the clip moved it.
    if (!went_in_) object().set_position(pos);
    if (!collisionDetection::checks) randomSounds();
    require_component<Sprite>(object(), "Sprite").order = sortOrder;
    ActionUpEvent.notify();
}

void Drag::randomSounds() {
    engine().log().log("RandomSounds");
    const int n = random_int(1, 3);
    require_component<AudioSource>(require_object(*this, "tp" + std::to_string(n)), "AudioSource").play();
}

void Drag::dump_state(nlohmann::json& out) const {
    out["captured"] = p;
    out["went_in"] = went_in_;
}

}  // namespace bakery
