#pragma once
// A tool moved inside the mixing bowl: the hand beater ("beater1"), the electric beater
// ("beaterElectric") or the bowl itself ("Bowl"), told apart by name and tag.
//
// It moves by the offset drag with a capture box and clamp rectangle in local coordinates. A beater's
// trigger contacts are strokes: each counted stroke fades the twelve ingredient pictures in the bowl out
// and the batter picture (`mixing_1`) in by `alpha_value`; the 15th sends both beaters off screen; a
// batter alpha of 1 completes the mixing (the tool's box collider goes off). Pressing one beater hides
// the other. The bowl, pressed and dragged to local x 4.5 or more, starts the pouring animation of
// "Chocolate"; tagged "BowlNew" it returns to its local position at press on release.

#include <cstdint>

#include "baking/action_event.h"
#include "baking/drag_models.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class mixing_spoon_drag : public Behaviour {
public:
    float alpha_value = 0;
    // Capture box and clamp rectangle, local coordinates.
    float pos_right = 0, pos_left = 0, pos_top = 0, pos_buttom = 0;
    float clamp_right = 0, clamp_left = 0, clamp_top = 0, clamp_buttom = 0;
    Ref<Object> beater1;
    Ref<Object> beaterElectric;
    Ref<Object> BeaterElectricAnim;  // optional: the beater's working animation
    Ref<Object> IndicatorOff;        // optional: a hint hidden at every press
    Ref<Object> mixing_1;            // the batter picture: its alpha is the mixing progress
    Ref<AudioSource> beaterSound;
    Ref<Object> flour;    // kept for the scenes; nothing reads it
    Ref<Object> mixing2;  // kept for the scenes; nothing reads it

    ActionEvent ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    // The mixing behaviour set up last.
    static Ref<mixing_spoon_drag> instance;

    static constexpr std::int32_t kStrokesToLeave = 15;
    static constexpr float kPourFromLocalX = 4.5f;
    // Where the beaters go when they leave, in local coordinates.
    static constexpr Vec3 kBeatersGone{20.34f, -0.2933009f, 0.0f};
    // Start alphas of the ingredient pictures and of the batter picture.
    static constexpr float kIngredientsAlpha = 0.7f;
    static constexpr float kBatterAlpha = 0.1f;

    void setup() override;
    void step() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;
    void on_trigger_contact(Object& other) override;

    std::int32_t strokes() const { return count_snd; }
    bool captured() const { return p; }
    bool pressed_bowl() const { return flag; }
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<mixing_spoon_drag>& c);

private:
    bool counts_stroke(const Object& other) const;
    void send_beaters_away();
    void fade(float ingredients, float batter);
    void complete();
    void pause_sound();

    bool p = false;  // capture latch
    std::int32_t count_snd = 0;
    float alphaLevel_decrease = kIngredientsAlpha;
    float alphaLevel_increase = kBatterAlpha;
    drag::OffsetDrag offset;  // the pointer's world point is taken at depth 0
    Vec2 pos{};   // world position restored on release
    Vec2 pos1{};  // local position at press, restored on release when tagged "BowlNew"
    bool flag = false;  // a press hit "Bowl"
    bool abc = false;   // released since the latest drag step
};

}  // namespace bakery
