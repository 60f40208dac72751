#pragma once
// A topping the child put on the cake (made by the `ToppingTray`, a child of the surface it lies on). A tap
// makes it wiggle, or lights a candle and blows it out again; a drag moves it, by the grabbed point, and
// where it is let go it stays if that is on the cake, or goes back to the tray (it is taken off) if not.

#include "baking/drag_models.h"
#include "platform/core/registry.h"

namespace bakery {

class ToppingTray;

class PlacedTopping : public Behaviour {
public:
    static constexpr float kTapDistance = 0.15f;  // world units the finger may slip in a tap
    static constexpr double kWiggleSeconds = 0.5;
    static constexpr float kWiggleDegrees = 14.0f;

    Ref<ToppingTray> tray;
    Ref<Object> flame;  // a candle's flame (a child, inactive while unlit); none: not a candle

    void step() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

    bool lit() const;
    bool wiggling() const { return wiggle_left_ > 0; }
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<PlacedTopping>& c) {
        c.field("tray", &PlacedTopping::tray);
        c.field("flame", &PlacedTopping::flame);
    }

private:
    drag::OffsetDrag grab_;
    Vec3 pressed_at_{};      // its world position at the press
    bool moved_ = false;     // the finger went further than a tap since the press
    double wiggle_left_ = 0;
    int held_order_ = 0;
};

}  // namespace bakery
