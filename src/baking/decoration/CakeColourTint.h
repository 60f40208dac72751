#pragma once
// Gives the finished cake the colours the child chose: at setup, the sprites of `tinted` take the cake's
// colour (the one the decoration's own check shows on the sponge), and the sprites of `mixed` take every
// chosen colour in turn (the drips of a cake made with pink and green are pink, green, pink...); an entry
// without a sprite of its own colours its children's. Drawn in
// white and greys, a picture so tinted shows the colour and darker shades of it. With no colour chosen
// the tinted sprites keep their own colour (the cream stays cream) and the mixed ones take `plain`.

#include <vector>

#include "platform/core/registry.h"

namespace bakery {

class CakeColourTint : public Behaviour {
public:
    std::vector<Ref<Object>> tinted;
    std::vector<Ref<Object>> mixed;
    Color plain{1, 1, 1, 1};

    void setup() override;
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<CakeColourTint>& c) {
        c.field("tinted", &CakeColourTint::tinted);
        c.field("mixed", &CakeColourTint::mixed);
        c.field("plain", &CakeColourTint::plain);
    }

private:
    std::vector<std::size_t> colours_;  // the chosen colours, entries of the pan's order

    static void paint(Object& entry, Color colour);
};

}  // namespace bakery
