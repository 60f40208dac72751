#pragma once
// Shows the chosen mix in the colour-mix scene: at setup, one of the pictures "green_mix1",
// "blue_mix1" and "orange_mix1" is drawn and the other two are not (their objects stay active).
// The mix flags are tested green, then orange, then blue, each overriding the one before, so blue wins
// over orange over green; with no flag set the pictures stay as the scene has them.

#include "platform/core/registry.h"

namespace bakery {

class bool_test : public Behaviour {
public:
    void setup() override;

    static void describe(ClassBuilder<bool_test>& c) { c.finds({"green_mix1", "blue_mix1", "orange_mix1"}); }

private:
    void show_only(const char* shown);
};

}  // namespace bakery
