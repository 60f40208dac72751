/*
 * Runs one turn as a sequence that clears a flag, waits, starts a tween, waits again and removes
 * the behaviour. The tween reports its end by calling rotateDone, which sets the flag. That flag
 * is static, so all instances share it.
 */
#include "effects/SlideEffect.h"

#include <stdexcept>

#include "platform/core/world.h"
#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(SlideEffect)

bool SlideEffect::isSlideEffectDone = true;

SlideEffect::SlideEffect(float angle_, float time_, float speed_, std::string axis_)
    : angle(angle_), time(time_), speed(speed_), axis(std::move(axis_)) {}

void SlideEffect::describe(ClassBuilder<SlideEffect>& c) {
    c.class_field("isSlideEffectDone", &SlideEffect::isSlideEffectDone);
    c.op("rotateDone", &SlideEffect::rotateDone);
    c.sequence("slideEffect", &SlideEffect::slide_as_constructed);
}

void SlideEffect::rotateDone() { isSlideEffectDone = true; }

// The axis is taken by value because it is read after the first wait, when a caller's string could
// be gone.
Sequence SlideEffect::slideEffect(float angle_, float time_, float speed_, std::string axis_) {
    isSlideEffectDone = false;
    co_await wait_seconds(0.5);
    // This name must match the operation registered in describe.
    TweenSettings settings{.time = time_, .on_complete = "rotateDone"};
    if (speed_ > 0) settings.speed = speed_;
    if (axis_ == "x")
        settings.x = angle_;
    else if (axis_ == "y")
        settings.y = angle_;
    else if (axis_ == "z")
        settings.z = angle_;
    else
        throw std::invalid_argument("slide axis must be \"x\", \"y\" or \"z\", not \"" + axis_ + "\"");
    tween::rotate_to(object(), settings);
    co_await wait_seconds(time_);
    world().destroy(*this);
}

}  // namespace bakery
