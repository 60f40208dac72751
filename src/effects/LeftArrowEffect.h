#pragma once
// A hint arrow that nudges sideways: 0.2 to the right of where it starts and back, 0.5 s each way,
// easing out at each end. Its target depth is 0.

#include "platform/core/registry.h"

namespace bakery {

class LeftArrowEffect : public Behaviour {
public:
    void setup() override;
    static void describe(ClassBuilder<LeftArrowEffect>&) {}
};

}  // namespace bakery
