#pragma once
// The green mix button: a pointer press on its object's 2D shape sets `green_var` (never cleared) and
// opens the colour-mix scene "SampleScene 1", which shows the mixes chosen so far (bool_test).

#include "platform/core/registry.h"

namespace bakery {

class green : public Behaviour {
public:
    static bool green_var;

    void on_press() override;

    static void describe(ClassBuilder<green>& c) {
        c.class_field("green_var", &green::green_var);
        c.loads_scenes({"SampleScene 1"});
    }
};

}  // namespace bakery
