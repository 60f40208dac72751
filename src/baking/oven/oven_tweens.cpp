/*
 * Wraps the tween system's move so that callers choose only the object and its target, while
 * timing and easing stay the same for all of them.
 */
#include "baking/oven/oven_tweens.h"

#include "platform/tween/tween_system.h"

namespace bakery::oven_tweens {

void slide_local(Object& object, Vec3 to) {
    // With `local` set, the target is measured in the parent's space, not in world coordinates.
    tween::move_to(object, {.x = to.x,
                            .y = to.y,
                            .z = to.z,
                            .time = 0.2,
                            .delay = 0,
                            .ease = EaseType::linear,
                            .loop = LoopType::none,
                            .local = true});
}

}  // namespace bakery::oven_tweens
