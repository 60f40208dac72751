/*
 * Starts one looping tween at setup; 1080 degrees at 45 a second take 24 s.
 */
#include "effects/LoopRotate.h"

#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(LoopRotate)

void LoopRotate::setup() {
    tween::rotate_to(object(), {.z = -1080.0f, .speed = 45.0, .ease = EaseType::linear, .loop = LoopType::loop});
}

}  // namespace bakery
