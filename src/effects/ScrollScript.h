#pragma once
// Moves its object at a constant velocity along its own axes, without end: each frame by
// (speed.x * direction.x, speed.y * direction.y) times the frame's length. By default 3 units a
// second to the left.

#include "platform/core/registry.h"

namespace bakery {

class ScrollScript : public Behaviour {
public:
    Vec2 speed{3, 0};
    Vec2 direction{-1, 0};

    void step() override;

    static void describe(ClassBuilder<ScrollScript>& c) {
        c.field("speed", &ScrollScript::speed);
        c.field("direction", &ScrollScript::direction);
    }
};

}  // namespace bakery
