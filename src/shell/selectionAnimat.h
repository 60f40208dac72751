#pragma once
// Stops an animation once it has played: an event at the end of the clip calls `animatorOff`, which
// switches off the animator of this behaviour's own object.

#include "platform/core/registry.h"

namespace bakery {

class selectionAnimat : public Behaviour {
public:
    void animatorOff();

    static void describe(ClassBuilder<selectionAnimat>& c) { c.op("animatorOff", &selectionAnimat::animatorOff); }
};

}  // namespace bakery
