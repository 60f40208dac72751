#pragma once
// Gives its own sprite the picture of the chosen cake colour at setup (then logs "Checked Orsk");
// PanColorCheck can also be bound in the scene.

#include <string>
#include <vector>

#include "platform/core/registry.h"

namespace bakery {

class panColorCheck : public Behaviour {
public:
    // Six art files, in the order pink, green, brown, purple, red, yellow.
    std::vector<std::string> panColor;

    void setup() override;
    void PanColorCheck();

    static void describe(ClassBuilder<panColorCheck>& c) {
        c.field("panColor", &panColorCheck::panColor).naming(ContentName::picture);
        c.op("PanColorCheck", &panColorCheck::PanColorCheck);
    }
};

}  // namespace bakery
