#pragma once
// Switches its object's animator off, or back on with the liquid flag "LiquidYes" set; animation
// events and buttons call these by name.

#include "platform/core/registry.h"

namespace bakery {

class AnimatorOff : public Behaviour {
public:
    Ref<Object> Oven;  // set in the scenes; nothing reads it

    static Ref<AnimatorOff> instance;  // nothing sets or reads it

    void animatorOffs();
    void PlayAnimationAfterCollisionLiquidYesOn();

    static void describe(ClassBuilder<AnimatorOff>& c) {
        c.field("Oven", &AnimatorOff::Oven);
        c.op("animatorOffs", &AnimatorOff::animatorOffs);
        c.op("PlayAnimationAfterCollisionLiquidYesOn", &AnimatorOff::PlayAnimationAfterCollisionLiquidYesOn);
        c.class_field("instance", &AnimatorOff::instance);
    }
};

}  // namespace bakery
