#pragma once
// Blinks its object's sprite at random: invisible for a wait drawn from 0 to 1 second, visible for
// another, and so on until the object goes away. Without a sprite it stops at its first step with an
// error in the log.

#include "platform/core/registry.h"

namespace bakery {

class BlinkEffect : public Behaviour {
public:
    void setup() override;
    Sequence blink();

    float last_wait() const { return time; }

    static void describe(ClassBuilder<BlinkEffect>& c) { c.sequence("blink", &BlinkEffect::blink); }

private:
    float time = 0;  // the wait drawn last
};

}  // namespace bakery
