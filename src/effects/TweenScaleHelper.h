#pragma once
// Scales its object by one configured tween each time it is enabled: to `EndPoint` (x and y; z keeps
// its value), or, set to ScaleFrom, from there back to the scale the object has. Disabling it leaves
// the scale where the tween has brought it.

#include "platform/core/registry.h"
#include "platform/tween/tween_settings.h"

namespace bakery {

class TweenScaleHelper : public Behaviour {
public:
    enum class ToTransform { ScaleTo, ScaleFrom };

    bakery::EaseType EaseType = bakery::EaseType::linear;
    bakery::LoopType loopType = bakery::LoopType::none;
    ToTransform toTransform = ToTransform::ScaleTo;
    float time = 1.0f;
    float delay = 0.0f;
    Vec3 EndPoint{};

    void on_enable() override { PlayTween(); }
    void PlayTween();

    static void describe(ClassBuilder<TweenScaleHelper>& c);
};

}  // namespace bakery
