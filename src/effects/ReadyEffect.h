#pragma once
// Flashes its object's toolkit sprite: after 0.2 s it shows for 0.2 s, hides for 0.2 s, and so on until the
// object goes away. Without a sprite it stops with an error in the log.

#include "platform/core/registry.h"

namespace bakery {

class ReadyEffect : public Behaviour {
public:
    void setup() override;
    Sequence ready();

    static void describe(ClassBuilder<ReadyEffect>& c) { c.sequence("ready", &ReadyEffect::ready); }
};

}  // namespace bakery
