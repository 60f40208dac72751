#pragma once
// Coverage counting for a tool dragged over a surface of small trigger pieces. The tool's own tag says
// which surface it covers, and only pieces of the same tag count:
//   "Cream"     the outside cream: the 18th piece shows "OutsideCreamOriginal" and the cake toppings;
//   "Player"    the inside cream: the 6th piece shows "InsideCreamChocolateOriginal" and the colour
//               toppings;
//   "ButterPan" the butter on the pan: the 28th piece puts the bowl by the pan and makes it draggable.
// A counted piece is revealed (its mask on) or cleared (its mask off) and loses its box shape, so it
// cannot count twice. The thresholds are "greater than", tested right after the increment.

#include <cstdint>

#include "platform/core/registry.h"

namespace bakery {

class ColliderCheck : public Behaviour {
public:
    Ref<Object> IndicatorHolder;  // the pouring hint, shown when the butter is done

    static constexpr std::int32_t kOutsideCreamPieces = 17;  // completes when the count exceeds it
    static constexpr std::int32_t kInsideCreamPieces = 5;
    static constexpr std::int32_t kButterPieces = 27;

    void on_trigger_contact(Object& piece) override;

    std::int32_t cream_count() const { return count; }
    std::int32_t butter_count() const { return pancount; }
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<ColliderCheck>& c) {
        c.field("IndicatorHolder", &ColliderCheck::IndicatorHolder);
        c.finds({"OutsideCreamOriginal", "CreamBagDrag", "OutsideCreamChocolate", "InsideCreamChocolateOriginal",
                 "CreamBagDragInside", "InsideCreamChocolate", "Bowl"});
    }

private:
    void reveal_cream(Object& piece);
    void outside_cream_done();
    void inside_cream_done();
    void butter_piece(Object& piece);
    void butter_done();

    std::int32_t count = 0;     // cream pieces (outside or inside: one tool covers one of them)
    std::int32_t pancount = 0;  // butter pieces
};

}  // namespace bakery
