#pragma once
// The pan's colour in the bowl scenes: at setup it shows the entry of `colors` for the chosen colour;
// when the batter is poured, ColorDropCheck (called on `instance`) shows it again and tints the four
// drop pictures, the children of `colors` entry 4, in the chosen colour.

#include <vector>

#include "platform/core/registry.h"

namespace bakery {

class checkColor : public Behaviour {
public:
    // Six entries in the order pink, green, brown, purple, red, yellow; entry 4 holds the four drops.
    std::vector<Ref<Object>> colors;

    static Ref<checkColor> instance;  // the one set up last

    void setup() override;
    void ColorDropCheck();

    static void describe(ClassBuilder<checkColor>& c);
};

}  // namespace bakery
