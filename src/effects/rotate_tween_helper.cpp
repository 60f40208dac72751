/*
 * Starts the configured rotation tween. The target goes in through settings.to as a whole vector;
 * toTransform picks the direction.
 */
#include "effects/rotate_tween_helper.h"

#include "platform/tween/tween_system.h"

namespace bakery {

void RotateTweenHelper::PlayTween() {
    TweenSettings settings{.time = time, .delay = delay, .ease = EaseType, .loop = loopType};
    settings.to(EndingRotation);
    if (toTransform == ToTransform::RotateFrom)
        tween::rotate_from(object(), settings);
    else
        tween::rotate_to(object(), settings);
}

}  // namespace bakery
