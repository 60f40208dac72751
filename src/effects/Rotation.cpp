/*
 * Offsets the rotation, then starts one unlooped tween: from zero, 15005 degrees take about 750 s.
 */
#include "effects/Rotation.h"

#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(Rotation)

void Rotation::setup() {
    Vec3 r = object().local_rotation();
    object().set_local_rotation({r.x, r.y, r.z + 5.0f});
    tween::rotate_to(object(), {.z = -15000.0f, .speed = 20.0, .ease = EaseType::linear});
}

}  // namespace bakery
