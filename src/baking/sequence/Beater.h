#pragma once
// Counts the butter and egg steps of the bowl scene (each bound in an animation to `checkCount`); the
// second brings the first pair of beaters (the hub's Beaters entry 1, then entry 0). The count is
// class-wide and starts again from 0 whenever a Beater behaviour is set up.

#include <cstdint>

#include "platform/core/registry.h"

namespace bakery {

class Beater : public Behaviour {
public:
    Ref<Object> PlateOut;  // a plate whose picture `PlateOuts` hides

    static std::int32_t f;

    static constexpr std::int32_t kBeatersAt = 2;

    void setup() override;

    void checkCount();
    void PlateOuts();

    static void describe(ClassBuilder<Beater>& c);
};

}  // namespace bakery
