#pragma once
// Catches liquid: a drop (tagged "Metaball_liquid") that lands on its object's solid shape is removed.

#include "platform/core/registry.h"

namespace bakery {

class ParticlesOff : public Behaviour {
public:
    void on_solid_contact(Object& other) override;
    static void describe(ClassBuilder<ParticlesOff>&) {}
};

}  // namespace bakery
