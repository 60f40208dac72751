#include "baking/decoration/CakeColourTint.h"

#include <nlohmann/json.hpp>

#include "baking/decoration/cake_colour_order.h"
#include "baking/decoration/list_entry.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(CakeColourTint)

namespace {
constexpr const char* kColourNames[] = {"pink", "green", "brown", "purple", "red", "yellow"};
}

// The entry's sprite takes the colour; an entry with no sprite of its own stands for its children, which
// then share one colour (the middle cupcake's swirl and its finished picture).
void CakeColourTint::paint(Object& entry, Color colour) {
    if (auto* sprite = entry.get_component<Sprite>()) {
        sprite->color = colour;
        return;
    }
    for (Object* child : entry.children())
        if (auto* sprite = child->get_component<Sprite>()) sprite->color = colour;
}

void CakeColourTint::setup() {
    colours_ = cake_colour::chosen();
    if (colours_.empty()) {
        for (std::size_t i = 0; i < mixed.size(); ++i)
            paint(list_entry(mixed, i, "mixed"), plain);
        return;
    }
    const auto main = cake_colour::pick(cake_colour::kDecorationOrder);
    for (std::size_t i = 0; i < tinted.size(); ++i)
        paint(list_entry(tinted, i, "tinted"), cake_colour::tint(*main));
    for (std::size_t i = 0; i < mixed.size(); ++i)
        paint(list_entry(mixed, i, "mixed"), cake_colour::tint(colours_[i % colours_.size()]));
}

void CakeColourTint::dump_state(nlohmann::json& out) const {
    auto& names = out["colours"] = nlohmann::json::array();
    for (std::size_t k : colours_) names.push_back(kColourNames[k]);
}

}  // namespace bakery
