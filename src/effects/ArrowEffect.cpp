/*
 * One tween started at setup does all the work; nothing runs each frame.
 */
#include "effects/ArrowEffect.h"

#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(ArrowEffect)

void ArrowEffect::setup() {
    tween::scale_to(object(), {.x = 0.98f, .speed = 0.1, .ease = EaseType::linear, .loop = LoopType::pingPong});
}

}  // namespace bakery
