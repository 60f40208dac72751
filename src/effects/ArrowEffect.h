#pragma once
// A hint arrow that breathes: its width narrows to 0.98 and widens again at 0.1 a second (0.2 s each
// way from a scale of 1), without end.

#include "platform/core/registry.h"

namespace bakery {

class ArrowEffect : public Behaviour {
public:
    void setup() override;
    static void describe(ClassBuilder<ArrowEffect>&) {}
};

}  // namespace bakery
