#pragma once
// A spawner of liquid: `spawn` makes `drop_count` drops around the spawner, each a scene object of its
// own tagged "Metaball_liquid", with a round sprite, a solid circle shape and a body. In dynamic mode
// the drops are dynamic bodies that fall and roll; otherwise they are kinematic and hold where they
// were made until dynamic mode is switched on, which lets every drop made so far go.
// The spawner created last is the class-wide `instance`.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

class LiquidSpawner : public Component {
public:
    int drop_count = 30;
    float drop_radius = 0.12f;
    float spread = 0.8f;  // width of the patch the drops appear in, in world units
    Color color{0.45f, 0.27f, 0.16f, 1.0f};
    int order = 10;
    float drop_friction = 0.1f;
    float drop_bounciness = 0.1f;
    bool dynamic_mode = false;
    int seed = 7;

    static Ref<LiquidSpawner> instance;

    void on_created() override;

    void set_dynamic(bool on);
    bool dynamic() const { return dynamic_mode; }
    void spawn();
    // The drops made so far that still exist.
    std::vector<Object*> drops() const;

    void Spawn() { spawn(); }
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<LiquidSpawner>& c) {
        c.field("drop_count", &LiquidSpawner::drop_count);
        c.field("drop_radius", &LiquidSpawner::drop_radius);
        c.field("spread", &LiquidSpawner::spread);
        c.field("color", &LiquidSpawner::color);
        c.field("order", &LiquidSpawner::order);
        c.field("drop_friction", &LiquidSpawner::drop_friction);
        c.field("drop_bounciness", &LiquidSpawner::drop_bounciness);
        c.field("dynamic_mode", &LiquidSpawner::dynamic_mode);
        c.field("seed", &LiquidSpawner::seed);
        c.op("Spawn", &LiquidSpawner::Spawn);
        c.class_field("instance", &LiquidSpawner::instance);
    }

private:
    float jitter();  // [-0.5, 0.5), the same sequence for the same seed

    std::vector<Ref<Object>> drops_;
    std::uint32_t random_state_ = 1;
    int made_ = 0;
};

}  // namespace bakery
