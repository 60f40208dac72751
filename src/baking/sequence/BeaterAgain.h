#pragma once
// Brings the first of the second pair of beaters (the hub's Beaters2 entry 0), when the scene has it.

#include "platform/core/registry.h"

namespace bakery {

class BeaterAgain : public Behaviour {
public:
    void Beaters();

    static void describe(ClassBuilder<BeaterAgain>& c) { c.op("Beaters", &BeaterAgain::Beaters); }
};

}  // namespace bakery
