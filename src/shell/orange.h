#pragma once
// The orange mix button: a pointer press on its object's 2D shape sets `orange_var` (never cleared) and
// opens the colour-mix scene "SampleScene 1", which shows the mixes chosen so far (bool_test).

#include "platform/core/registry.h"

namespace bakery {

class orange : public Behaviour {
public:
    static bool orange_var;

    void on_press() override;

    static void describe(ClassBuilder<orange>& c) {
        c.class_field("orange_var", &orange::orange_var);
        c.loads_scenes({"SampleScene 1"});
    }
};

}  // namespace bakery
