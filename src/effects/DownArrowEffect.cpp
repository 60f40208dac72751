/*
 * Takes the target from the position read at setup: a height of 1.0 bobs down to 0.8.
 */
#include "effects/DownArrowEffect.h"

#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(DownArrowEffect)

void DownArrowEffect::setup() {
    Vec3 p = object().position();
    tween::move_to(object(), {.x = p.x, .y = p.y - 0.2f, .z = 0.0f, .time = 0.5, .ease = EaseType::easeOutSine,
                              .loop = LoopType::pingPong});
}

}  // namespace bakery
