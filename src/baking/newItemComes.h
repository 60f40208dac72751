#pragma once
// The bowl scene's ingredient counter. `i` counts ingredients that reached the bowl; the selection
// screen resets it. (The counting steps come with the ingredient-sequence work.)

#include <cstdint>

#include "platform/core/registry.h"

namespace bakery {

class newItemComes : public Behaviour {
public:
    static std::int32_t i;

    static void describe(ClassBuilder<newItemComes>& c) { c.class_field("i", &newItemComes::i); }
};

}  // namespace bakery
