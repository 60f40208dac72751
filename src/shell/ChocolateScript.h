#pragma once
// The hub of a baking scene. Its setup records it in the class-wide `instance`, through which the task
// behaviours reach the scene objects listed here, and starts the scene's ingredient count from 0; its
// operations navigate between scenes.

#include <vector>

#include "platform/core/registry.h"

namespace bakery {

class ChocolateScript : public Behaviour {
public:
    // Set in the scene; the owning tasks read them (see docs/architecture.md for which index is what).
    std::vector<Ref<Object>> particles;    // 0 baking powder, 1 flour, 2 sugar, 3 milk, 4 salt, 5 cocoa
    std::vector<Ref<Object>> Items;        // 5: the cocoa step in "Chocolate Cake"
    std::vector<Ref<Object>> bowlImages;   // same order as particles
    std::vector<Ref<Object>> ButterandEgg;
    std::vector<Ref<Object>> Beaters;
    std::vector<Ref<Object>> Mixer;        // set in the scenes; nothing reads it
    std::vector<Ref<Object>> Beaters2;
    Ref<Object> bowl;
    Ref<Object> panelColor;
    Ref<Object> afterCoco;
    Ref<Object> animObjectAfterCoco;
    Ref<Object> nextButton;

    // The hub set up last. Never cleared: after a scene change it names the destroyed hub (reads as
    // none) until the next baking scene's hub is set up.
    static Ref<ChocolateScript> instance;

    void setup() override;

    void BacktoSelection();
    void Home();
    void HomeScreen();
    void toDecoration();
    void toCupCakeDecoration();
    void IceCream();
    void IceCreamDecoration();
    void Chocolate();
    void Pink();
    void CupCake();
    void GotoScene();

    static void describe(ClassBuilder<ChocolateScript>& c);
};

}  // namespace bakery
