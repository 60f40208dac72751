#pragma once
// A marker behaviour the decoration scenes hold; it has no operations.

#include "platform/core/registry.h"

namespace bakery {

class CheckCake : public Behaviour {
public:
    static void describe(ClassBuilder<CheckCake>&) {}
};

}  // namespace bakery
