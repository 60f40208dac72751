#pragma once
// The pan's colour objects, for scene bindings: PanColorCheck shows the `colorPan` entry of the chosen
// colour (when that entry is set); panOut hides `pan` (when set).

#include <vector>

#include "platform/core/registry.h"

namespace bakery {

class onColor : public Behaviour {
public:
    Ref<Object> pan;                    // optional
    std::vector<Ref<Object>> colorPan;  // six entries: brown, green, pink, purple, red, yellow

    void PanColorCheck();
    void panOut();

    static void describe(ClassBuilder<onColor>& c) {
        c.field("pan", &onColor::pan);
        c.field("colorPan", &onColor::colorPan);
        c.op("PanColorCheck", &onColor::PanColorCheck);
        c.op("panOut", &onColor::panOut);
    }
};

}  // namespace bakery
