#pragma once
// A loading overlay that hides itself: 3.0 seconds after setup its object is made inactive.

#include "platform/core/registry.h"

namespace bakery {

class loadingScript : public Behaviour {
public:
    void setup() override;
    Sequence check();

    static void describe(ClassBuilder<loadingScript>& c) { c.sequence("check", &loadingScript::check); }
};

}  // namespace bakery
