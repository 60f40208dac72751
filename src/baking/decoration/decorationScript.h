#pragma once
// The decoration scene's hub. At setup it draws the inside cream layers whole (VisibleInSideFunction),
// records itself in `instance` and shows the `Colors` entry of the chosen cake colour (Check). The
// cream coverage (ColliderCheck) shows its toppings lists when a cream layer is complete.

#include <vector>

#include "platform/core/registry.h"

namespace bakery {

class decorationScript : public Behaviour {
public:
    std::vector<Ref<Object>> ColorToppings;   // shown when the inside cream is complete
    std::vector<Ref<Object>> CakeToppings;    // shown when the outside cream is complete
    std::vector<Ref<Object>> Colors1;         // set in the scenes; nothing reads it
    std::vector<Ref<Object>> VisibleInside;   // sprites drawn whole from setup on
    std::vector<Ref<Object>> VisibleOutside;  // sprites drawn only outside every mask, when bound
    std::vector<Ref<Object>> CreamLayers;     // set in the scenes; nothing reads it
    // Six entries in the order pink, green, brown, purple, red, yellow.
    std::vector<Ref<Object>> Colors;

    static Ref<decorationScript> instance;  // the one set up last

    void setup() override;
    void VisibleInSideFunction();
    void VisibleOutSideFunction();
    // Shows the entry of the recorded instance's `Colors` for the chosen colour: the panel's flags
    // brown first, then the separate brown choice as the last fallback.
    void Check();

    static void describe(ClassBuilder<decorationScript>& c);
};

}  // namespace bakery
