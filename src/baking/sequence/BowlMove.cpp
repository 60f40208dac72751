#include "baking/sequence/BowlMove.h"

#include "baking/decoration/checkColor.h"
#include "baking/decoration/list_entry.h"
#include "baking/mixing/mixing_spoon_drag.h"
#include "baking/scene_lookup.h"
#include "effects/TweenMoveHelper.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/shape_2d.h"

namespace bakery {

BAKERY_CLASS(BowlMove)

void BowlMove::describe(ClassBuilder<BowlMove>& c) {
    c.finds({"mix 2", "back", "Chocolate"});
    c.field("Bowl", &BowlMove::Bowl);
    c.field("SpriteChange", &BowlMove::SpriteChange);
    c.field("Pan", &BowlMove::Pan);
    c.field("ButtonOn", &BowlMove::ButtonOn);
    c.field("PanOff", &BowlMove::PanOff);
    c.field("BeaterMixing", &BowlMove::BeaterMixing);
    c.op("Mover", &BowlMove::Mover);
    c.op("PanCome", &BowlMove::PanCome);
    c.op("animOn", &BowlMove::animOn);
    c.op("bowlSprite", &BowlMove::bowlSprite);
    c.op("handOff", &BowlMove::handOff);
}

void BowlMove::Mover() {
    engine().log().log("Moved Bowl");
    require_component<TweenMoveHelper>(*Bowl, "TweenMoveHelper").set_enabled(true);
    // Both the mixing behaviour and its sound may be absent; the bowl then leaves without anything
    // to stop.
    if (mixing_spoon_drag* mixing = mixing_spoon_drag::instance.get())
        if (AudioSource* sound = mixing->beaterSound.get()) sound->stop();

    // Hidden, but this operation runs to its end.
    object().set_active(false);

    // The lookup needs "mix 2" and "back" to be active still. If either is missing the exception
    // ends the operation, and the pan and the button are not shown.
    Object& mix = require_object(*this, "mix 2");
    require_animator(mix).set_enabled(false);
    require_component<BoxShape2D>(mix, "BoxShape2D").set_enabled(false);
    require_component<BoxShape2D>(require_object(*this, "back"), "BoxShape2D").set_enabled(false);

    PanCome();
    // Runs after `PanCome`, so the pan's objects are already active when the colours are checked.
    // A checkColor has to be set up by this time.
    checkColor::instance->ColorDropCheck();
    if (Object* button = ButtonOn.get()) button->set_active(true);
}

void BowlMove::PanCome() {
    set_all_active(Pan, "Pan", true);
}

void BowlMove::animOn() { require_animator(require_object(*this, "Chocolate")).set_enabled(true); }

void BowlMove::bowlSprite() {
    Object* changed = SpriteChange.get();
    // Without a picture to show, the mixing sound is not played either.
    if (!changed) return;
    changed->set_active(true);
    if (AudioSource* sound = BeaterMixing.get()) sound->play();
}

void BowlMove::handOff() { PanOff->set_active(false); }

}  // namespace bakery
