#pragma once
// The bowl scene's ingredient counter. Each ingredient that reaches the bowl calls `checkCount` (bound in
// its animation): the count `i` is class-wide, so every counter of the scene adds to the same sum. At 5
// the butter and the egg slide in (the hub's ButterandEgg entries, by their own move tweens); at 6 the
// cocoa step begins (`afterCoco` at once, `animObjectAfterCoco` one second later). `againBeatersCome`
// brings the second pair of beaters while no stroke has faded the baking powder yet.
//
// `i` is reset to 0 when the selection screen is created, and also by the setup of every baking scene's
// hub (ChocolateScript), so a bowl scene reached without the selection screen counts from 0 as well.

#include <cstdint>

#include "platform/core/registry.h"

namespace bakery {

class newItemComes : public Behaviour {
public:
    Ref<Object> indicatorOn;  // kept for the scenes; nothing reads it

    static std::int32_t i;
    static Ref<newItemComes> instance;  // the counter set up last

    static constexpr std::int32_t kButterAndEggAt = 5;
    static constexpr std::int32_t kCocoaAt = 6;
    static constexpr double kCocoaAnimationDelay = 1.0;

    void setup() override;

    void checkCount();
    // Switches the animator of this behaviour's own object off (when it has one).
    void AnimOff();
    void againBeatersCome();
    void CocoAnimationCome();

    static void describe(ClassBuilder<newItemComes>& c);
};

}  // namespace bakery
