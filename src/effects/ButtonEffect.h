#pragma once
// Rocks a button: turned 5 degrees one way, it swings to 5 degrees the other way and back, without end.

#include "platform/core/registry.h"

namespace bakery {

class ButtonEffect : public Behaviour {
public:
    void setup() override;
    static void describe(ClassBuilder<ButtonEffect>&) {}
};

}  // namespace bakery
