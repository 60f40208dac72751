#pragma once
// A slide that the game keeps but never starts: its setup does nothing. Given an angle, a time, a speed
// and an axis ("x", "y" or "z"), the `slideEffect` sequence waits 0.5 s, turns its object to that
// angle about that axis (the speed, when above 0, sets the pace instead of the time), calls
// `rotateDone` when the turn ends, and removes the behaviour `time` seconds after the turn began.

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class SlideEffect : public Behaviour {
public:
    SlideEffect() = default;
    SlideEffect(float angle, float time, float speed, std::string axis);

    // Cleared while a slide runs, set again when its turn ends.
    static bool isSlideEffectDone;

    Sequence slideEffect(float angle, float time, float speed, std::string axis);
    // The same with the values given at construction; registered by name as "slideEffect".
    Sequence slide_as_constructed() { return slideEffect(angle, time, speed, axis); }
    void rotateDone();

    static void describe(ClassBuilder<SlideEffect>& c);

private:
    float angle = 0;
    float time = 0;
    float speed = 0;
    std::string axis;
};

}  // namespace bakery
