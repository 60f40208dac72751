/*
 * Makes liquid as batches of separate scene objects and keeps a reference to each. spawn lays the
 * drops out in a slightly disordered grid, taking its disorder from the generator that on_created
 * seeds. The references let set_dynamic reach drops made earlier, and drops() filters out those
 * destroyed since.
 */
#include "platform/liquid/liquid_spawner.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "platform/physics/body_2d.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/sprite.h"

namespace bakery {

BAKERY_CLASS(LiquidSpawner)

Ref<LiquidSpawner> LiquidSpawner::instance;

namespace {
constexpr const char* kDropTag = "Metaball_liquid";
// A spawn is a handful of drops, not a flood.
constexpr int kMostDropsASpawn = 2000;

BodyType drop_body(bool dynamic) { return dynamic ? BodyType::dynamic : BodyType::kinematic; }
}  // namespace

void LiquidSpawner::on_created() {
    instance = Ref<LiquidSpawner>(this);
    // The generator needs a state from 1 to 2147483646, as zero would stay zero for ever. A
    // negative seed works too: -1 becomes 4294967295, which leaves 1.
    random_state_ = static_cast<std::uint32_t>(seed) % 2147483647u;
    if (random_state_ == 0) random_state_ = 1;
}

float LiquidSpawner::jitter() {
    // The product needs 64 bits, since a 31-bit state times 48271 overflows 32. From state 7 the
    // next is 337897, which gives about -0.4998.
    random_state_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(random_state_) * 48271u) % 2147483647u);
    return static_cast<float>(random_state_ - 1) / 2147483646.0f - 0.5f;
}

void LiquidSpawner::set_dynamic(bool on) {
    dynamic_mode = on;
    for (Object* drop : drops())
        if (auto* body = drop->get_component<Body2D>()) body->body_type = drop_body(on);
}

void LiquidSpawner::spawn() {
    const int count = std::clamp(drop_count, 0, kMostDropsASpawn);
    const float r = std::max(0.01f, drop_radius);
    const float gap = 2.2f * r;
    // Taking at least one gap keeps a narrow or negative spread at one column. With the defaults
    // the gap is 0.264, so 0.8 holds 3 columns and 30 drops fill 10 rows.
    const int columns = std::max(1, static_cast<int>(std::max(spread, gap) / gap));
    const Vec3 origin = object().position();
    // Forgets drops destroyed since the last spawn, so the list does not grow with dead
    // references.
    std::erase_if(drops_, [](const Ref<Object>& d) { return !d; });
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        // Centres the row on the spawner: 3 columns stand at -gap, 0 and +gap. Jitter shifts a
        // drop by up to 0.2 r each way, so neighbours 2.2 r apart may come as near as 1.8 r.
        const float x = origin.x + (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * gap + jitter() * 0.4f * r;
        const float y = origin.y + static_cast<float>(row) * gap + jitter() * 0.4f * r;
        Object& drop = world().create_object("LiquidDrop" + std::to_string(++made_));
        drop.set_tag(kDropTag);
        drop.set_position({x, y, origin.z});
        auto& sprite = drop.add_component<Sprite>();
        sprite.shape = "circle";
        sprite.size = {2 * r, 2 * r};
        sprite.color = color;
        sprite.order = order;
        auto& shape = drop.add_component<CircleShape2D>();
        shape.radius = r;
        shape.friction = drop_friction;
        shape.bounciness = drop_bounciness;
        auto& body = drop.add_component<Body2D>();
        body.body_type = drop_body(dynamic_mode);
        drops_.emplace_back(drop);
    }
}

std::vector<Object*> LiquidSpawner::drops() const {
    std::vector<Object*> out;
    for (const Ref<Object>& d : drops_)
        if (Object* o = d.get()) out.push_back(o);
    return out;
}

void LiquidSpawner::dump_state(nlohmann::json& out) const { out["drops"] = drops().size(); }

}  // namespace bakery
