#pragma once
// What TweenRotateHelper and tweenrotatehelperTwo share: two classes that the scenes know by name, with
// the same fields and the same behaviour. Before the first frame in which the behaviour is enabled
// (once in its life) it turns its object by one configured tween of its world rotation: to
// `EndingRotation`, or, set to RotateFrom, from there back to the rotation the object has.

#include "platform/core/registry.h"
#include "platform/tween/tween_fields.h"
#include "platform/tween/tween_settings.h"

namespace bakery {

class RotateTweenHelper : public Behaviour {
public:
    enum class ToTransform { RotateTo, RotateFrom };

    bakery::EaseType EaseType = bakery::EaseType::linear;
    bakery::LoopType loopType = bakery::LoopType::none;
    ToTransform toTransform = ToTransform::RotateTo;
    float time = 1.0f;
    float delay = 0.0f;
    Vec3 EndingRotation{};

    void setup() override { PlayTween(); }

    // The fields both classes declare; each describes itself with c.inherit<RotateTweenHelper>().
    static void describe(ClassBuilder<RotateTweenHelper>& c) {
        c.enum_field("EaseType", &RotateTweenHelper::EaseType, ease_type_field_names());
        c.enum_field("loopType", &RotateTweenHelper::loopType, loop_type_field_names());
        c.enum_field("toTransform", &RotateTweenHelper::toTransform, {"RotateTo", "RotateFrom"});
        c.field("time", &RotateTweenHelper::time);
        c.field("delay", &RotateTweenHelper::delay);
        c.field("EndingRotation", &RotateTweenHelper::EndingRotation);
    }

private:
    void PlayTween();
};

}  // namespace bakery
