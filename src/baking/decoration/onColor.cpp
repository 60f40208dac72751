/*
 * Switches pan objects on or off, quietly skipping whatever is not set.
 */
#include "baking/decoration/onColor.h"

#include "baking/decoration/cake_colour_order.h"

namespace bakery {

BAKERY_CLASS(onColor)

void onColor::PanColorCheck() {
    auto k = cake_colour::pick(cake_colour::kOnColorOrder);
    // Unlike list_entry, a short list is ignored here.
    if (!k || *k >= colorPan.size()) return;
    if (Object* entry = colorPan[*k].get()) entry->set_active(true);
}

void onColor::panOut() {
    if (Object* p = pan.get()) p->set_active(false);
}

}  // namespace bakery
