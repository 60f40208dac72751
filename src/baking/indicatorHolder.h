#pragma once
// Hides a hint indicator when asked (buttons or animation events call these by name).

#include "platform/core/registry.h"

namespace bakery {

class indicatorHolder : public Behaviour {
public:
    Ref<Object> Indicator;

    void StartIndication() {}  // the hint shows by itself; nothing to start
    void StopIndication();

    static void describe(ClassBuilder<indicatorHolder>& c) {
        c.field("Indicator", &indicatorHolder::Indicator);
        c.op("StartIndication", &indicatorHolder::StartIndication);
        c.op("StopIndication", &indicatorHolder::StopIndication);
    }
};

}  // namespace bakery
