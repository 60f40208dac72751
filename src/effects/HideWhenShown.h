#pragma once
// A hint that goes once what it leads to is there: the first frame `shown` is active, its own object
// becomes inactive (the cut's hint, once the cake is cut and the Next button shows). A hint that went
// does not come back.

#include "platform/core/registry.h"

namespace bakery {

class HideWhenShown : public Behaviour {
public:
    Ref<Object> shown;

    void step() override;

    static void describe(ClassBuilder<HideWhenShown>& c) { c.field("shown", &HideWhenShown::shown); }
};

}  // namespace bakery
