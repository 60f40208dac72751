/*
 * Offsets the rotation, then starts the tween; from zero, each 10-degree swing takes about 0.22 s.
 */
#include "effects/ButtonEffect.h"

#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(ButtonEffect)

void ButtonEffect::setup() {
    Vec3 r = object().local_rotation();
    object().set_local_rotation({r.x, r.y, r.z + 5.0f});
    tween::rotate_to(object(), {.z = -5.0f, .speed = 45.0, .ease = EaseType::linear, .loop = LoopType::pingPong});
}

}  // namespace bakery
