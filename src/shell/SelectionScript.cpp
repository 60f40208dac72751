/*
 * Clears the shared baking state when the screen is created, then leaves through one of its
 * buttons' scene loads.
 */
#include "shell/SelectionScript.h"

#include <string>

#include "baking/newItemComes.h"
#include "platform/core/engine.h"
#include "shell/ColorCheck.h"

namespace bakery {

BAKERY_CLASS(SelectionScript)

void SelectionScript::on_created() {
    // The counter and flags are static and outlive a scene change; without this reset the last
    // cake's progress would carry over into the next.
    newItemComes::i = 0;
    engine().log().log("Value is Set" + std::to_string(newItemComes::i));
    ColorCheck::browncake = false;
    ColorCheck::PinkCake = false;
    ColorCheck::PurpleCake = false;
    ColorCheck::Redcake = false;
    ColorCheck::yellowCake = false;
    ColorCheck::Greencake = false;
}

// Scene names differ in spacing from button to button, so copy them exactly.
void SelectionScript::Cupcake() { load_scene("CupCake"); }
void SelectionScript::IceCreamcake() { load_scene("IceCreamCake"); }
void SelectionScript::Chocolatecake() { load_scene("Chocolate Cake"); }
void SelectionScript::Pinkcake() { load_scene("PinkCake"); }
void SelectionScript::BacktoMain() { load_scene("MainMenu"); }

}  // namespace bakery
