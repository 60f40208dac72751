#pragma once
// One very long clockwise turn (about twelve minutes at 20 degrees a second), after turning 5 degrees
// the other way; then it stands still.

#include "platform/core/registry.h"

namespace bakery {

class Rotation : public Behaviour {
public:
    void setup() override;
    static void describe(ClassBuilder<Rotation>&) {}
};

}  // namespace bakery
