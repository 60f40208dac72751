/*
 * Tests the contents in a fixed order and the first match wins: seven toppings with sprinkles give
 * kHappySpin, not kHearts.
 */
#include "friend/friend_reaction.h"

namespace bakery {

std::string choose_reaction(const CakeContents& cake) {
    if (cake.lit_candles > 0) return kSparklyEyes;
    if (cake.sprinkles) return kHappySpin;
    if (cake.toppings >= 6) return kHearts;
    if (cake.colours >= 3) return kGiggle;
    return kLickLips;
}

}  // namespace bakery
