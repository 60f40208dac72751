#include "baking/decoration/CakeColourTint.h"

#include <nlohmann/json.hpp>

#include "baking/decoration/cake_colour_order.h"
#include "baking/decoration/list_entry.h"
#include "baking/scene_lookup.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(CakeColourTint)

namespace {
constexpr const char* kColourNames[] = {"pink", "green", "brown", "purple", "red", "yellow"};
}

void CakeColourTint::setup() {
    colours_ = cake_colour::chosen();
    if (colours_.empty()) return;
    const auto main = cake_colour::pick(cake_colour::kDecorationOrder);
    for (std::size_t i = 0; i < tinted.size(); ++i)
        require_component<Sprite>(list_entry(tinted, i, "tinted"), "Sprite").color = cake_colour::tint(*main);
    for (std::size_t i = 0; i < mixed.size(); ++i)
        require_component<Sprite>(list_entry(mixed, i, "mixed"), "Sprite").color =
            cake_colour::tint(colours_[i % colours_.size()]);
}

void CakeColourTint::dump_state(nlohmann::json& out) const {
    auto& names = out["colours"] = nlohmann::json::array();
    for (std::size_t k : colours_) names.push_back(kColourNames[k]);
}

}  // namespace bakery
