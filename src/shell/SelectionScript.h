#pragma once
// The cake selection screen: each cake button opens that cake's baking scene. Creating the screen
// resets the shared progress: the ingredient counter and the six colour flags.

#include "platform/core/registry.h"

namespace bakery {

class SelectionScript : public Behaviour {
public:
    void on_created() override;

    void Cupcake();
    void IceCreamcake();
    void Chocolatecake();
    void Pinkcake();
    void BacktoMain();

    static void describe(ClassBuilder<SelectionScript>& c) {
        c.loads_scenes({"CupCake", "IceCreamCake", "Chocolate Cake", "PinkCake", "MainMenu"});
        c.op("Cupcake", &SelectionScript::Cupcake);
        c.op("IceCreamcake", &SelectionScript::IceCreamcake);
        c.op("Chocolatecake", &SelectionScript::Chocolatecake);
        c.op("Pinkcake", &SelectionScript::Pinkcake);
        c.op("BacktoMain", &SelectionScript::BacktoMain);
    }
};

}  // namespace bakery
