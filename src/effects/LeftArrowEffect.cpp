/*
 * Takes the target from the position read at setup: an x of 1.0 moves to 1.2.
 */
#include "effects/LeftArrowEffect.h"

#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(LeftArrowEffect)

void LeftArrowEffect::setup() {
    Vec3 p = object().position();
    tween::move_to(object(), {.x = p.x + 0.2f, .y = p.y, .z = 0.0f, .time = 0.5, .ease = EaseType::easeOutSine,
                              .loop = LoopType::pingPong});
}

}  // namespace bakery
