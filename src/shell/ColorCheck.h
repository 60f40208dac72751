#pragma once
// The colour panel's behaviour. Each colour button sets one of six class-wide flags, which carry the
// chosen cake colour across scene loads; choosing a colour clears none of the others, so several may be
// set at once and every reader applies its own order of precedence. The selection screen clears them.

#include "platform/core/registry.h"

namespace bakery {

class ColorCheck : public Behaviour {
public:
    Ref<Object> nextButton;  // the panel's Next button

    static bool browncake;
    static bool PinkCake;
    static bool PurpleCake;
    static bool Redcake;
    static bool yellowCake;
    static bool Greencake;
    static bool scene;                     // set by every setup; nothing reads it
    static Ref<ColorCheck> instance;       // the panel set up last; nothing reads it

    void setup() override;

    void brownCakeSelect();
    void greenCakeSelect();
    void RedCakeSelect();
    void YellowCakeSelect();
    void purpleCakeSelect();
    void PinkCakeSelect();
    // Shows the Next button, whether or not a colour was chosen.
    void nextButtonOn();

    static void describe(ClassBuilder<ColorCheck>& c);
};

}  // namespace bakery
