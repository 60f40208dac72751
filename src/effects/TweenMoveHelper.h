#pragma once
// Moves its object by one configured tween each time it is enabled (also when its object becomes
// active): to `EndPoint` (x and y; z keeps its value), or, set to MoveFrom, from there back to where the
// object stands. Disabling it puts the object back at the world position it had at the latest enable;
// the running tween goes on. With `playOnce` set it only records that position.

#include "platform/core/registry.h"
#include "platform/tween/tween_settings.h"

namespace bakery {

class TweenMoveHelper : public Behaviour {
public:
    enum class ToTransform { MoveTo, MoveFrom };

    bakery::EaseType EaseType = bakery::EaseType::linear;
    bakery::LoopType loopType = bakery::LoopType::none;
    ToTransform toTransform = ToTransform::MoveTo;
    float time = 1.0f;
    float delay = 0.0f;
    Vec3 EndPoint{};
    bool playOnce = false;
    bool islocal = false;
    // Cleared by the first per-frame step of any move helper in the process.
    static bool playTweenForOnce;

    void on_enable() override;
    void on_disable() override;
    void step() override;
    void dump_state(nlohmann::json& out) const override;

    void PlayTween();
    // A one-time replay that the game never starts: the move without its loop, then, `time` seconds
    // later, a second move of the same direction to where the object stands by then.
    Sequence PlayTweenForOnce();

    Vec3 recorded_position() const { return intial; }

    static void describe(ClassBuilder<TweenMoveHelper>& c);

private:
    void move(const TweenSettings& settings);
    Vec3 intial{};
};

}  // namespace bakery
