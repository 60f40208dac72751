/*
 * Prepares the decoration scene by setting how sprites react to masks and by showing one object
 * for the chosen cake colour. setup runs the inside-mask change and the colour check itself, while
 * the outside-mask change waits for a caller. Other code reaches the object through `instance`.
 */
#include "baking/decoration/decorationScript.h"

#include "baking/decoration/cake_colour_order.h"
#include "baking/decoration/list_entry.h"
#include "baking/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(decorationScript)

Ref<decorationScript> decorationScript::instance;

namespace {
// Goes through list_entry, so an unset entry throws after the earlier sprites have been changed.
void set_mask_interaction(const std::vector<Ref<Object>>& entries, const char* list, MaskInteraction m) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        require_component<Sprite>(list_entry(entries, i, list), "Sprite").mask_interaction = m;
}
}  // namespace

void decorationScript::describe(ClassBuilder<decorationScript>& c) {
    c.field("ColorToppings", &decorationScript::ColorToppings);
    c.field("CakeToppings", &decorationScript::CakeToppings);
    c.field("Colors1", &decorationScript::Colors1);
    c.field("VisibleInside", &decorationScript::VisibleInside);
    c.field("VisibleOutside", &decorationScript::VisibleOutside);
    c.field("CreamLayers", &decorationScript::CreamLayers);
    c.field("Colors", &decorationScript::Colors);
    c.op("VisibleInSideFunction", &decorationScript::VisibleInSideFunction);
    c.op("VisibleOutSideFunction", &decorationScript::VisibleOutSideFunction);
    c.op("Check", &decorationScript::Check);
    c.class_field("instance", &decorationScript::instance);
}

// `instance` has to be recorded before Check, which reads its Colors through it rather than
// through this object.
void decorationScript::setup() {
    VisibleInSideFunction();
    instance = Ref<decorationScript>(this);
    Check();
}

void decorationScript::VisibleInSideFunction() {
    engine().log().log("Visible Inside");
    set_mask_interaction(VisibleInside, "VisibleInside", MaskInteraction::none);
}

void decorationScript::VisibleOutSideFunction() {
    engine().log().log("Visible Outside");
    set_mask_interaction(VisibleOutside, "VisibleOutside", MaskInteraction::visible_outside_mask);
}

// With both browncake and PinkCake set, brown is tested first and entry 2 is shown. Entries shown
// earlier are not hidden.
void decorationScript::Check() {
    auto k = cake_colour::pick(cake_colour::kDecorationOrder);
    if (!k) return;
    list_entry(instance->Colors, *k, "decorationScript.instance.Colors").set_active(true);
}

}  // namespace bakery
