/*
 * Disables only the Animator component; the object itself stays active.
 */
#include "shell/selectionAnimat.h"

#include "baking/scene_lookup.h"
#include "platform/anim/animator.h"

namespace bakery {

BAKERY_CLASS(selectionAnimat)

void selectionAnimat::animatorOff() { require_component<Animator>(object(), "Animator").set_enabled(false); }

}  // namespace bakery
