#pragma once
// A sweet in the topping tray (a world sprite with a 2D shape, a child of the `ToppingTray`). It stays
// under the finger while held, drawn above the scene; let go, it is back at its place in the tray, and if it
// was over the cake the tray leaves a copy of it there. A tap without a drag only wobbles it. A `flame`
// picture makes it a candle: its copies carry that flame, unlit until the child taps them.

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class ToppingTray;

class ToppingSource : public Behaviour {
public:
    Vec2 size{0.5f, 0.5f};       // a placed copy's size, world units
    std::string image;           // a placed copy's picture; empty: the sweet's own (a paint pot leaves a scoop)
    std::string flame;           // a candle's flame picture; empty: not a candle
    Vec2 flame_at{0, 0.4f};      // the flame's place on the candle, local
    Vec2 flame_size{0.3f, 0.4f};

    static constexpr int kHeldOrder = 34;
    static constexpr float kTapDistance = 0.15f;  // world units: a shorter drag is a tap, placing nothing

    void on_press() override;
    void on_drag() override;
    void on_release() override;

    ToppingTray& tray() const;

    static void describe(ClassBuilder<ToppingSource>& c) {
        c.field("size", &ToppingSource::size);
        c.field("image", &ToppingSource::image).naming(ContentName::picture);
        c.field("flame", &ToppingSource::flame).naming(ContentName::picture);
        c.field("flame_at", &ToppingSource::flame_at);
        c.field("flame_size", &ToppingSource::flame_size);
    }

private:
    Vec3 home_{};        // its place in the tray (local), where it goes back at the release
    Vec3 home_world_{};
    int home_order_ = 0;
    bool held_ = false;

    // The world point under the finger, at the item's depth.
    Vec3 under_finger() const;
};

}  // namespace bakery
