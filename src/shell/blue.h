#pragma once
// The blue mix button: a pointer press on its object's 2D shape sets `blue_var` (never cleared) and
// opens the colour-mix scene "SampleScene 1", which shows the mixes chosen so far (bool_test).

#include "platform/core/registry.h"

namespace bakery {

class blue : public Behaviour {
public:
    static bool blue_var;

    void on_press() override;

    static void describe(ClassBuilder<blue>& c) {
        c.class_field("blue_var", &blue::blue_var);
        c.loads_scenes({"SampleScene 1"});
    }
};

}  // namespace bakery
