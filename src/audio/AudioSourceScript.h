#pragma once
// Marks its object to survive scene loads, before its first frame. There is no duplicate check: each
// load of a scene holding one adds another surviving copy.

#include "platform/core/registry.h"

namespace bakery {

class AudioSourceScript : public Behaviour {
public:
    void setup() override { keep_across_loads(); }
    static void describe(ClassBuilder<AudioSourceScript>&) {}
};

}  // namespace bakery
