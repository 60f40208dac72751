/*
 * Finds the surface under a point and builds copies of tray items on it. Placing first drops
 * removed toppings from placed_, then checks the surface and the limit, and only then creates the
 * object and records it. count_ is a stored copy of the size of placed_, refreshed by placing and
 * by the step, while placed() counts afresh.
 */
#include "baking/decoration/ToppingTray.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "baking/decoration/PlacedTopping.h"
#include "baking/decoration/ToppingSource.h"
#include "baking/scene_lookup.h"
#include "platform/core/world.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(ToppingTray)

Object* ToppingTray::surface_at(Vec2 world) const {
    Object* found = nullptr;
    for (const Ref<Object>& entry : surfaces) {
        Object* surface = entry.get();
        if (!surface || !surface->active()) continue;
        for (Shape2D* shape : surface->get_components<Shape2D>())
            if (shape->contains_point(world)) found = surface;
    }
    return found;
}

void ToppingTray::forget_removed() {
    // A topping marked for destruction may still be reachable through its reference, so both tests
    // are needed.
    std::erase_if(placed_, [](const Ref<Object>& t) { return !t || t->destroying(); });
    count_ = static_cast<int>(placed_.size());
}

int ToppingTray::placed() const {
    return static_cast<int>(std::count_if(placed_.begin(), placed_.end(),
                                          [](const Ref<Object>& t) { return t && !t->destroying(); }));
}

bool ToppingTray::place(const ToppingSource& source, Vec2 world) {
    // Done before the limit is tested, so a place freed since the last step counts: with most at
    // 40 and one of 40 toppings removed, count_ falls to 39 and the new one fits.
    forget_removed();
    Object* surface = surface_at(world);
    if (!surface || count_ >= most) return false;
    const Sprite& look = require_component<Sprite>(source.object(), "Sprite");

    // made_ only grows, so removing toppings never frees a number for reuse.
    Object& topping = this->world().create_object(source.object().name() + " (" + std::to_string(++made_) + ")", surface);
    topping.set_position({world.x, world.y, surface->position().z});
    auto& sprite = topping.add_component<Sprite>();
    sprite.image = source.image.empty() ? look.image : source.image;
    sprite.color = look.color;
    sprite.size = source.size;
    sprite.order = order;
    auto& shape = topping.add_component<CircleShape2D>();
    // The circle spans the longer side: a size of 0.5 by 0.3 gives a radius of 0.25.
    shape.radius = 0.5f * std::max(source.size.x, source.size.y);
    auto& behaviour = topping.add_component<PlacedTopping>();
    behaviour.tray = Ref<ToppingTray>(this);
    if (!source.flame.empty()) {
        Object& flame = this->world().create_object("Flame", &topping);
        flame.set_local_position({source.flame_at.x, source.flame_at.y, 0});
        auto& fire = flame.add_component<Sprite>();
        fire.image = source.flame;
        fire.size = source.flame_size;
        fire.order = order + 1;
        // PlacedTopping reads the flame's active state as lit, so a new candle starts unlit.
        flame.set_active(false);
        behaviour.flame = Ref<Object>(&flame);
    }
    placed_.emplace_back(topping);
    count_ = static_cast<int>(placed_.size());
    if (AudioSource* sound = place_sound.get()) sound->play();
    return true;
}

void ToppingTray::step() { forget_removed(); }

void ToppingTray::light(bool lit) {
    // Blowing a candle out plays place_sound; a sound that is not set is skipped.
    if (AudioSource* sound = lit ? light_sound.get() : place_sound.get()) sound->play();
}

void ToppingTray::dump_state(nlohmann::json& out) const { out["placed"] = placed(); }

}  // namespace bakery
