#pragma once
// What TweenRotateHelper and tweenrotatehelperTwo share: two classes that the scenes know by name, with
// the same fields and the same behaviour. Before the first frame in which the behaviour is enabled
// (once in its life) it turns its object by one configured tween of its world rotation: to
// `EndingRotation`, or, set to RotateFrom, from there back to the rotation the object has.

#include "platform/core/registry.h"
#include "platform/tween/tween_fields.h"
#include "platform/tween/tween_spec.h"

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

protected:
    void PlayTween();

    template <class T>
    static void describe_fields(ClassBuilder<T>& c) {
        c.template enum_field<bakery::EaseType>("EaseType", &T::EaseType, ease_type_field_names());
        c.template enum_field<bakery::LoopType>("loopType", &T::loopType, loop_type_field_names());
        c.template enum_field<ToTransform>("toTransform", &T::toTransform, {"RotateTo", "RotateFrom"});
        c.template field<float>("time", &T::time);
        c.template field<float>("delay", &T::delay);
        c.template field<Vec3>("EndingRotation", &T::EndingRotation);
    }
};

}  // namespace bakery
