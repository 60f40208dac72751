#pragma once
// The toppings of a decoration scene, put where the child drops them. The tray's sweets (each with a
// `ToppingSource`) are dragged out of it; one let go over a `surfaces` entry (an object with a 2D shape,
// switched off so it takes no touch: the cake's top and front, or one cupcake) leaves a copy there, a
// child of that surface, so it is part of the cake and of its kept picture. At most `most` toppings stay
// on the cake; a sweet let go anywhere else, or once the cake is full, is simply back in the tray. Nothing
// is ever wrong: a tap on a placed topping makes it wiggle (a candle lights or goes out instead), and a
// placed one can be dragged again, to another spot or off the cake, back to the tray.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class ToppingSource;

class ToppingTray : public Behaviour {
public:
    static constexpr int kMostToppings = 40;

    std::vector<Ref<Object>> surfaces;  // each under the cake's root, with a (disabled) 2D shape
    int most = kMostToppings;
    int order = 10;                     // the placed toppings' sorting order (a flame one above)
    Ref<AudioSource> place_sound;       // optional: a topping lands on the cake
    Ref<AudioSource> light_sound;       // optional: a candle is lit

    // The surface under a world point, the last one in the list where they overlap, or nullptr.
    Object* surface_at(Vec2 world) const;
    // Leaves a copy of `source` on the cake at `world`; false (and nothing placed) when the point is on no
    // surface or the cake is full.
    bool place(const ToppingSource& source, Vec2 world);
    int placed() const;  // the placed toppings still on the cake

    void light(bool lit);  // a candle was lit or blown out: the sound

    void step() override;  // keeps `count` up to date when a topping was taken off
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<ToppingTray>& c) {
        c.field("surfaces", &ToppingTray::surfaces);
        c.field("most", &ToppingTray::most);
        c.field("order", &ToppingTray::order);
        c.field("place_sound", &ToppingTray::place_sound);
        c.field("light_sound", &ToppingTray::light_sound);
        c.field("count", &ToppingTray::count_);
    }

private:
    std::vector<Ref<Object>> placed_;
    int made_ = 0;
    int count_ = 0;  // placed(), kept as a field for the scene's steps ("ToppingTray.count")

    void forget_removed();
};

}  // namespace bakery
