#pragma once
// A hint arrow that bobs: 0.2 below where it starts and back, 0.5 s each way, easing out at each end.
// Its target depth is 0.

#include "platform/core/registry.h"

namespace bakery {

class DownArrowEffect : public Behaviour {
public:
    void setup() override;
    static void describe(ClassBuilder<DownArrowEffect>&) {}
};

}  // namespace bakery
