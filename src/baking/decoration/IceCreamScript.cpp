/*
 * Binds the six colour lists and their operations to the names under which a scene refers to them,
 * and carries the one helper that the operations share.
 */
#include "baking/decoration/IceCreamScript.h"

#include "baking/decoration/list_entry.h"
#include "baking/scene_lookup.h"

namespace bakery {

BAKERY_CLASS(IceCreamScript)

void IceCreamScript::describe(ClassBuilder<IceCreamScript>& c) {
    c.field("ImageOffBrown", &IceCreamScript::ImageOffBrown);
    c.field("ImageOffGreen", &IceCreamScript::ImageOffGreen);
    c.field("ImageOffPink", &IceCreamScript::ImageOffPink);
    c.field("ImageOffPurple", &IceCreamScript::ImageOffPurple);
    c.field("ImageOffRed", &IceCreamScript::ImageOffRed);
    c.field("ImageOffYellow", &IceCreamScript::ImageOffYellow);
    c.op("ImageOffBrownFunc", &IceCreamScript::ImageOffBrownFunc);
    c.op("ImageOffGreenFunc", &IceCreamScript::ImageOffGreenFunc);
    c.op("ImageOffPinkFunc", &IceCreamScript::ImageOffPinkFunc);
    c.op("ImageOffPurpleFunc", &IceCreamScript::ImageOffPurpleFunc);
    c.op("ImageOffRedFunc", &IceCreamScript::ImageOffRedFunc);
    c.op("ImageOffYellowFunc", &IceCreamScript::ImageOffYellowFunc);
}

// Entries are switched off in list order, so an unset one throws after those before it are already
// hidden. An empty list does nothing; `list` is needed just for the error text.
void IceCreamScript::hide(const std::vector<Ref<Object>>& entries, const char* list) {
    set_all_active(entries, list, false);
}

}  // namespace bakery
