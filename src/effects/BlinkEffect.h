#pragma once
// Blinks its object's toolkit sprite at random: invisible for a wait drawn from 0 to 1 second, visible for
// another, and so on until the object goes away. Without a sprite it stops at its first step with an
// error in the log. The waits come from the engine's random source, so a headless run blinks the same
// way each time.

#include "platform/core/registry.h"

namespace bakery {

class BlinkEffect : public Behaviour {
public:
    void setup() override;
    Sequence blink();

    float last_wait() const { return time; }

    static void describe(ClassBuilder<BlinkEffect>& c) { c.sequence("blink", &BlinkEffect::blink); }

private:
    float draw_wait() const;
    float time = 0;  // the wait drawn last
};

}  // namespace bakery
