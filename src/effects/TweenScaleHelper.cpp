/*
 * Builds tween settings from the configured fields on every enable and starts a scale tween in the
 * chosen direction. Unlike the move helper it records nothing, so a later enable starts from
 * whatever scale the object has then.
 */
#include "effects/TweenScaleHelper.h"

#include "platform/tween/tween_fields.h"
#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(TweenScaleHelper)

void TweenScaleHelper::describe(ClassBuilder<TweenScaleHelper>& c) {
    c.enum_field("EaseType", &TweenScaleHelper::EaseType, ease_type_field_names());
    c.enum_field("loopType", &TweenScaleHelper::loopType, loop_type_field_names());
    c.enum_field("toTransform", &TweenScaleHelper::toTransform, {"ScaleTo", "ScaleFrom"});
    c.field("time", &TweenScaleHelper::time);
    c.field("delay", &TweenScaleHelper::delay);
    c.field("EndPoint", &TweenScaleHelper::EndPoint);
    c.op("PlayTween", &TweenScaleHelper::PlayTween);
}

void TweenScaleHelper::PlayTween() {
    // EndPoint holds a scale here, not a position, and its z is not passed on.
    TweenSettings settings{.x = EndPoint.x, .y = EndPoint.y, .time = time, .delay = delay, .ease = EaseType, .loop = loopType};
    if (toTransform == ToTransform::ScaleFrom)
        tween::scale_from(object(), settings);
    else
        tween::scale_to(object(), settings);
}

}  // namespace bakery
