#pragma once
// Spins its object clockwise without end: three turns at 45 degrees a second, then again from the start.

#include "platform/core/registry.h"

namespace bakery {

class LoopRotate : public Behaviour {
public:
    void setup() override;
    static void describe(ClassBuilder<LoopRotate>&) {}
};

}  // namespace bakery
