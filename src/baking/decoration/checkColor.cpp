/*
 * Both entry points ask cake_colour::pick for the chosen colour afresh, and its index in pan order
 * selects the entry of `colors` to show. With no colour chosen, setup still records `instance` but
 * shows nothing, and ColorDropCheck returns at once. Neither method hides an entry, so one shown
 * earlier stays visible.
 */
#include "baking/decoration/checkColor.h"

#include "baking/decoration/cake_colour_order.h"
#include "baking/decoration/list_entry.h"
#include "baking/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(checkColor)

Ref<checkColor> checkColor::instance;

namespace {
constexpr std::size_t kDropsEntry = 4;
constexpr std::size_t kDropCount = 4;
}  // namespace

void checkColor::describe(ClassBuilder<checkColor>& c) {
    c.field("colors", &checkColor::colors);
    c.op("ColorDropCheck", &checkColor::ColorDropCheck);
    c.class_field("instance", &checkColor::instance);
}

void checkColor::setup() {
    instance = Ref<checkColor>(this);
    if (auto k = cake_colour::pick(cake_colour::kPanOrder)) list_entry(colors, *k, "colors").set_active(true);
}

void checkColor::ColorDropCheck() {
    auto k = cake_colour::pick(cake_colour::kPanOrder);
    if (!k) return;
    list_entry(colors, *k, "colors").set_active(true);
    Object& drops = list_entry(colors, kDropsEntry, "colors");
    const Color tint = cake_colour::tint(*k);
    // The drops are tinted in child order. A missing child throws at its index, so with only two
    // children the first two are already tinted when index 2 fails.
    for (std::size_t i = 0; i < kDropCount; ++i) {
        Object* drop = drops.child(i);
        if (!drop) throw MissingReferenceError("\"" + drops.name() + "\" has no child " + std::to_string(i));
        require_component<Sprite>(*drop, "Sprite").color = tint;
    }
    if (*k == 0) {
        Object* first = list_entry(colors, 0, "colors").child(0);
        if (!first) throw MissingReferenceError("colors entry 0 has no child");
        engine().log().log(first->name() + "Check  Color Name ");
    }
}

}  // namespace bakery
