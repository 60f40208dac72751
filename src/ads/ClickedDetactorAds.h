#pragma once
// A tap detector: a touch that begins on its object sends a named message (with `intpar` as its integer
// argument unless it is -1) to `TragetObject`. It adds a 2D box shape when the object has no box shape.

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class ClickedDetactorAds : public Behaviour {
public:
    Ref<Object> TragetObject;
    std::string SendMessageToTraget;
    int intpar = -1;

    void on_enable() override;
    void step() override;

    static void describe(ClassBuilder<ClickedDetactorAds>& c) {
        c.field("TragetObject", &ClickedDetactorAds::TragetObject);
        c.field("SendMessageToTraget", &ClickedDetactorAds::SendMessageToTraget);
        c.field("intpar", &ClickedDetactorAds::intpar);
    }
};

}  // namespace bakery
