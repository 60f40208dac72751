/*
 * Both operations fetch the animator from their own object when called. "LiquidYes" is only ever
 * set to true here, so switching the animator off does not clear it.
 */
#include "baking/AnimatorOff.h"

#include "baking/scene_lookup.h"
#include "platform/anim/animator.h"

namespace bakery {

BAKERY_CLASS(AnimatorOff)

Ref<AnimatorOff> AnimatorOff::instance;

void AnimatorOff::animatorOffs() { require_component<Animator>(object(), "Animator").set_enabled(false); }

void AnimatorOff::PlayAnimationAfterCollisionLiquidYesOn() {
    auto& animator = require_component<Animator>(object(), "Animator");
    animator.set_enabled(true);
    animator.set_bool("LiquidYes", true);
}

}  // namespace bakery
