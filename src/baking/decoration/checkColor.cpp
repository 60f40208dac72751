/*
 * Shows the pan picture for the chosen cake colour and later tints the batter drops to match. Both
 * entry points ask kPanOrder for an index, and that one index selects the object in `colors` as
 * well as the row in kDropTints, so the three orders must stay in step. With no colour flag set,
 * neither changes a picture.
 */
#include "baking/decoration/checkColor.h"

#include <array>

#include "baking/decoration/cake_colour_order.h"
#include "baking/decoration/list_entry.h"
#include "baking/scene_lookup.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(checkColor)

Ref<checkColor> checkColor::instance;

namespace {
// The drops' tint per colour, in the pan's order (pink, green, brown, purple, red, yellow), as 8-bit
// channels.
constexpr std::array<std::array<int, 4>, 6> kDropTints{{{255, 146, 255, 255},
                                                       {117, 255, 110, 255},
                                                       {203, 156, 102, 255},
                                                       {201, 116, 255, 255},
                                                       {255, 114, 114, 255},
                                                       {238, 230, 144, 255}}};
// Entry 4 is also the red row of kPanOrder, so choosing red activates the drops' parent itself.
constexpr std::size_t kDropsEntry = 4;
constexpr std::size_t kDropCount = 4;

// Pink's {255, 146, 255, 255} becomes roughly (1, 0.573, 1, 1).
Color from_bytes(const std::array<int, 4>& c) {
    return {static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
            static_cast<float>(c[2]) / 255.0f, static_cast<float>(c[3]) / 255.0f};
}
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

// The colour is picked afresh, so flags changed since setup count here.
void checkColor::ColorDropCheck() {
    auto k = cake_colour::pick(cake_colour::kPanOrder);
    if (!k) return;
    list_entry(colors, *k, "colors").set_active(true);
    Object& drops = list_entry(colors, kDropsEntry, "colors");
    const Color tint = from_bytes(kDropTints[*k]);
    // A missing child throws midway, leaving the drops before it already tinted.
    for (std::size_t i = 0; i < kDropCount; ++i) {
        Object* drop = drops.child(i);
        if (!drop) throw MissingReferenceError("\"" + drops.name() + "\" has no child " + std::to_string(i));
        require_component<Sprite>(*drop, "Sprite").color = tint;
    }
    // Index 0 is pink; this branch just logs, yet it requires entry 0 to have a child.
    if (*k == 0) {
        Object* first = list_entry(colors, 0, "colors").child(0);
        if (!first) throw MissingReferenceError("colors entry 0 has no child");
        engine().log().log(first->name() + "Check  Color Name ");
    }
}

}  // namespace bakery
