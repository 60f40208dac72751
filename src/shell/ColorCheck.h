#pragma once
// The colour panel's behaviour. Its six class-wide flags carry the chosen cake colour across scene
// loads; the selection screen clears them. (The panel's operations come with the colour-choice work.)

#include "platform/core/registry.h"

namespace bakery {

class ColorCheck : public Behaviour {
public:
    static bool browncake;
    static bool PinkCake;
    static bool PurpleCake;
    static bool Redcake;
    static bool yellowCake;
    static bool Greencake;

    static void describe(ClassBuilder<ColorCheck>& c) {
        c.class_field("browncake", &ColorCheck::browncake);
        c.class_field("PinkCake", &ColorCheck::PinkCake);
        c.class_field("PurpleCake", &ColorCheck::PurpleCake);
        c.class_field("Redcake", &ColorCheck::Redcake);
        c.class_field("yellowCake", &ColorCheck::yellowCake);
        c.class_field("Greencake", &ColorCheck::Greencake);
    }
};

}  // namespace bakery
