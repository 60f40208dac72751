/*
 * Starts one tween on x and y at setup, half a second each way.
 */
#include "effects/ScaleBtnEffect.h"

#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(ScaleBtnEffect)

void ScaleBtnEffect::setup() {
    tween::scale_to(object(), {.x = 1.1f, .y = 1.1f, .time = 0.5, .ease = EaseType::easeOutElastic, .loop = LoopType::pingPong});
}

}  // namespace bakery
