#pragma once
// A draggable object of the pan step. It follows the pointer (pointer-follow drag), is captured by a
// capture box and then held in a clamp rectangle (local coordinates), and springs back to its start on
// release. Once captured, a release with its start at world x 25 brings the bowl and the pan into place.

#include "platform/core/registry.h"

namespace bakery {

class CollisionDetectionPan : public Behaviour {
public:
    float pos_right = 0, pos_left = 0, pos_top = 0, pos_buttom = 0;
    float clamp_right = 0, clamp_left = 0, clamp_top = 0, clamp_buttom = 0;
    Ref<Object> BowlCome;         // optional
    Ref<Object> PanCome;          // optional
    Ref<Object> butterIndicator;  // optional: a hint hidden at the press
    float alpha_value = 0;        // kept for the scenes; nothing reads these four
    Ref<Object> flour;
    Ref<Object> beater1;
    Ref<Object> beaterElectric;

    // The start x at which a finished use brings the bowl and the pan, and where they go (local).
    static constexpr float kBringingStartX = 25.0f;
    static constexpr Vec3 kBowlPlace{0.15f, -1.03f, 0.0f};
    static constexpr Vec3 kPanPlace{8.0f, 0.5f, 0.0f};

    void setup() override;
    void step() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

    bool captured() const { return p; }
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<CollisionDetectionPan>& c);

private:
    float x = 0, y = 0;  // the pointer's screen position at the latest step
    bool p = false;      // capture latch
    Vec2 pos{};          // world position at setup
};

}  // namespace bakery
