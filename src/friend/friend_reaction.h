#pragma once
// What the tasting friend finds on a cake, and the joyful reaction that answers it. Every cake is loved: what is
// on it only chooses how the friend shows it. Never a "no".

#include <string>

namespace bakery {

struct CakeContents {
    int toppings = 0;     // sweets, fruit and candles on the cake
    int colours = 0;      // distinct colours among them
    int candles = 0;
    int lit_candles = 0;
    bool sprinkles = false;
};

// The reactions by name, as the state dump shows them.
inline constexpr const char* kSparklyEyes = "sparkly_eyes";
inline constexpr const char* kHappySpin = "happy_spin";
inline constexpr const char* kHearts = "hearts";
inline constexpr const char* kGiggle = "giggle";
inline constexpr const char* kLickLips = "lick_lips";

// Lit candles make its eyes shine; sprinkles make it spin; a cake full of toppings (six or more) brings
// hearts; a colourful one (three colours or more) a giggle; any other cake, a plain cream one included, has
// it licking its lips.
std::string choose_reaction(const CakeContents& cake);

}  // namespace bakery
