#include "effects/rotate_tween_helper.h"

#include "platform/tween/tween_system.h"

namespace bakery {

void RotateTweenHelper::PlayTween() {
    TweenSpec spec{.time = time, .delay = delay, .ease = EaseType, .loop = loopType};
    spec.to(EndingRotation);
    if (toTransform == ToTransform::RotateFrom)
        tween::rotate_from(object(), spec);
    else
        tween::rotate_to(object(), spec);
}

}  // namespace bakery
