/*
 * Ties the scene's objects and buttons to this class by the strings in describe, and turns each
 * navigation operation into a request for one fixed scene. The operations keep no state of their
 * own, so their order is free; GotoScene alone tests a flag first. Setup writes two class-wide
 * values, the hub reference and the ingredient count, which outlast this object.
 */
#include "shell/ChocolateScript.h"

#include "baking/newItemComes.h"
#include "shell/Brown.h"

namespace bakery {

BAKERY_CLASS(ChocolateScript)

Ref<ChocolateScript> ChocolateScript::instance;

void ChocolateScript::describe(ClassBuilder<ChocolateScript>& c) {
    // These nine names are exactly the ones passed to load_scene below, so a new destination
    // belongs in both places. Spelling differs from the operations: "Chocolate Cake" has a space
    // and "CupcakeDecoration" a small second c.
    c.loads_scenes({"Selection", "MainMenu", "Decoration", "CupcakeDecoration", "IceCreamCake",
                    "IceCreamDecoration", "Chocolate Cake", "PinkCake", "CupCake"});
    c.field("particles", &ChocolateScript::particles);
    c.field("Items", &ChocolateScript::Items);
    c.field("bowlImages", &ChocolateScript::bowlImages);
    c.field("ButterandEgg", &ChocolateScript::ButterandEgg);
    c.field("Beaters", &ChocolateScript::Beaters);
    c.field("Mixer", &ChocolateScript::Mixer);
    c.field("Beaters2", &ChocolateScript::Beaters2);
    c.field("bowl", &ChocolateScript::bowl);
    c.field("panelColor", &ChocolateScript::panelColor);
    c.field("afterCoco", &ChocolateScript::afterCoco);
    c.field("animObjectAfterCoco", &ChocolateScript::animObjectAfterCoco);
    c.field("nextButton", &ChocolateScript::nextButton);
    c.op("BacktoSelection", &ChocolateScript::BacktoSelection);
    c.op("Home", &ChocolateScript::Home);
    c.op("HomeScreen", &ChocolateScript::HomeScreen);
    c.op("toDecoration", &ChocolateScript::toDecoration);
    c.op("toCupCakeDecoration", &ChocolateScript::toCupCakeDecoration);
    c.op("IceCream", &ChocolateScript::IceCream);
    c.op("IceCreamDecoration", &ChocolateScript::IceCreamDecoration);
    c.op("Chocolate", &ChocolateScript::Chocolate);
    c.op("Pink", &ChocolateScript::Pink);
    c.op("CupCake", &ChocolateScript::CupCake);
    c.op("GotoScene", &ChocolateScript::GotoScene);
    c.class_field("instance", &ChocolateScript::instance);
}

void ChocolateScript::setup() {
    instance = Ref<ChocolateScript>(this);
    // A baking scene counts its ingredients from 0 however it was reached: the selection screen resets
    // the count too, but a scene can also be opened from another baking scene.
    newItemComes::i = 0;
}

void ChocolateScript::BacktoSelection() { load_scene("Selection"); }
// Leads to the selection screen just as BacktoSelection does; HomeScreen is the one that reaches
// the main menu.
void ChocolateScript::Home() { load_scene("Selection"); }
void ChocolateScript::HomeScreen() { load_scene("MainMenu"); }
void ChocolateScript::toDecoration() { load_scene("Decoration"); }
void ChocolateScript::toCupCakeDecoration() { load_scene("CupcakeDecoration"); }
void ChocolateScript::IceCream() { load_scene("IceCreamCake"); }
void ChocolateScript::IceCreamDecoration() { load_scene("IceCreamDecoration"); }
void ChocolateScript::Chocolate() { load_scene("Chocolate Cake"); }
void ChocolateScript::Pink() { load_scene("PinkCake"); }
void ChocolateScript::CupCake() { load_scene("CupCake"); }

// Tests the flag of Brown, not ColorCheck's flag of the same name. While it is false the call does
// nothing and the current scene stays.
void ChocolateScript::GotoScene() {
    if (Brown::browncake) load_scene("Chocolate Cake");
}

}  // namespace bakery
