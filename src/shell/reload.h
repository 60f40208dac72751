#pragma once
// A pointer press on this object's 2D shape restarts the cake-cutting scene, "cake cutt".

#include "platform/core/registry.h"

namespace bakery {

class reload : public Behaviour {
public:
    void on_press() override;
    static void describe(ClassBuilder<reload>& c) { c.loads_scenes({"cake cutt"}); }
};

}  // namespace bakery
