/*
 * Records the chosen cake colours in static flags, so a choice outlasts the panel object that made
 * it. Each select operation logs a line and raises its own flag: pressing red and then green
 * leaves both set. Choosing a colour does not show the Next button, which has its own operation.
 */
#include "shell/ColorCheck.h"

#include "platform/core/engine.h"

namespace bakery {

// These start false once per run of the program, not once per panel, and setup leaves the colour
// flags as they are.
bool ColorCheck::browncake = false;
bool ColorCheck::PinkCake = false;
bool ColorCheck::PurpleCake = false;
bool ColorCheck::Redcake = false;
bool ColorCheck::yellowCake = false;
bool ColorCheck::Greencake = false;
bool ColorCheck::scene = false;
Ref<ColorCheck> ColorCheck::instance;

BAKERY_CLASS(ColorCheck)

void ColorCheck::describe(ClassBuilder<ColorCheck>& c) {
    c.field("nextButton", &ColorCheck::nextButton);
    c.op("brownCakeSelect", &ColorCheck::brownCakeSelect);
    c.op("greenCakeSelect", &ColorCheck::greenCakeSelect);
    c.op("RedCakeSelect", &ColorCheck::RedCakeSelect);
    c.op("YellowCakeSelect", &ColorCheck::YellowCakeSelect);
    c.op("purpleCakeSelect", &ColorCheck::purpleCakeSelect);
    c.op("PinkCakeSelect", &ColorCheck::PinkCakeSelect);
    c.op("nextButtonOn", &ColorCheck::nextButtonOn);
    // Registered on the class, since the flags are static; nextButton above belongs to each panel.
    c.class_field("browncake", &ColorCheck::browncake);
    c.class_field("PinkCake", &ColorCheck::PinkCake);
    c.class_field("PurpleCake", &ColorCheck::PurpleCake);
    c.class_field("Redcake", &ColorCheck::Redcake);
    c.class_field("yellowCake", &ColorCheck::yellowCake);
    c.class_field("Greencake", &ColorCheck::Greencake);
    c.class_field("scene", &ColorCheck::scene);
    c.class_field("instance", &ColorCheck::instance);
}

void ColorCheck::setup() {
    instance = Ref<ColorCheck>(this);
    scene = true;
}

void ColorCheck::brownCakeSelect() {
    engine().log().log("Brown Orsk");
    browncake = true;
}
void ColorCheck::greenCakeSelect() {
    engine().log().log("Green Orsk");
    Greencake = true;
}
void ColorCheck::RedCakeSelect() {
    engine().log().log("Red Orsk");
    Redcake = true;
}
void ColorCheck::YellowCakeSelect() {
    engine().log().log("Yellow Orsk");
    yellowCake = true;
}
void ColorCheck::purpleCakeSelect() {
    engine().log().log("Purple Orsk");
    PurpleCake = true;
}
void ColorCheck::PinkCakeSelect() {
    engine().log().log("Pink Orsk");
    PinkCake = true;
}

// Needs nextButton to be set beforehand, as it is used without a test.
void ColorCheck::nextButtonOn() { nextButton->set_active(true); }

}  // namespace bakery
