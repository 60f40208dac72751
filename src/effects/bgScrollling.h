#pragma once
// Scrolls the picture inside its object: every frame the main texture offset of the object's material
// is set from the game clock to (fractional part of time * `speed`, 0), so the picture goes round one
// full width every 1 / `speed` seconds and never drifts. When the behaviour is disabled the material
// gets back the offset it had at start. At start it also brings the scene's "collision" and
// "partical1" particle effects to the front (sorting order 50) and plays them.

#include "platform/core/registry.h"

namespace bakery {

class bgScrollling : public Behaviour {
public:
    float speed = 0;  // picture widths a second

    void setup() override;
    void step() override;
    void on_disable() override;

    static void describe(ClassBuilder<bgScrollling>& c) {
        c.field("speed", &bgScrollling::speed);
        c.finds({"collision", "partical1"});
    }

private:
    Vec2 savedOffset{};
};

}  // namespace bakery
