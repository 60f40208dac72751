/*
 * Swaps the sprite's picture to the art of the chosen colour, keeping the present one when no flag
 * is set.
 */
#include "baking/decoration/panColorCheck.h"

#include "baking/decoration/cake_colour_order.h"
#include "baking/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(panColorCheck)

void panColorCheck::setup() {
    PanColorCheck();
    engine().log().log("Checked Orsk");
}

void panColorCheck::PanColorCheck() {
    auto k = cake_colour::pick(cake_colour::kPanOrder);
    if (!k) return;
    // The bound is tested by hand because list_entry takes object references, not strings.
    if (*k >= panColor.size()) throw MissingReferenceError("panColor has no entry " + std::to_string(*k));
    require_component<Sprite>(object(), "Sprite").image = panColor[*k];
}

}  // namespace bakery
