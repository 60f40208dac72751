#pragma once
// A second brown choice, separate from the colour panel's: `browncake` lets the baking hub's GotoScene
// open "Chocolate Cake". Nothing clears it.

#include "platform/core/registry.h"

namespace bakery {

class Brown : public Behaviour {
public:
    static bool browncake;

    static void describe(ClassBuilder<Brown>& c) { c.class_field("browncake", &Brown::browncake); }
};

}  // namespace bakery
