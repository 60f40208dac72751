#pragma once
// A pointer press on this object's 2D shape opens "SampleScene".

#include "platform/core/registry.h"

namespace bakery {

class back : public Behaviour {
public:
    void on_press() override;
    static void describe(ClassBuilder<back>& c) { c.loads_scenes({"SampleScene"}); }
};

}  // namespace bakery
