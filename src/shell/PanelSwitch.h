#pragma once
// A button's way to open or close a panel of its scene: Open makes `panel` active, Close inactive.

#include "platform/core/registry.h"

namespace bakery {

class PanelSwitch : public Behaviour {
public:
    Ref<Object> panel;

    void Open() { panel->set_active(true); }
    void Close() { panel->set_active(false); }

    static void describe(ClassBuilder<PanelSwitch>& c) {
        c.field("panel", &PanelSwitch::panel);
        c.op("Open", &PanelSwitch::Open);
        c.op("Close", &PanelSwitch::Close);
    }
};

}  // namespace bakery
