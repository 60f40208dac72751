#pragma once
// A second brown choice, separate from the colour panel's: `selectCake` sets `browncake`, which lets
// the baking hub's GotoScene open "Chocolate Cake" and is the decoration's last colour fallback.
// Nothing clears it, not even the selection screen.

#include "platform/core/registry.h"

namespace bakery {

class Brown : public Behaviour {
public:
    static bool browncake;

    void selectCake();

    static void describe(ClassBuilder<Brown>& c) {
        c.op("selectCake", &Brown::selectCake);
        c.class_field("browncake", &Brown::browncake);
    }
};

}  // namespace bakery
