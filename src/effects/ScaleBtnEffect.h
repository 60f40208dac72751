#pragma once
// Makes a button pulse: it grows to 1.1 times with a springy finish and shrinks back, without end.

#include "platform/core/registry.h"

namespace bakery {

class ScaleBtnEffect : public Behaviour {
public:
    void setup() override;
    static void describe(ClassBuilder<ScaleBtnEffect>&) {}
};

}  // namespace bakery
