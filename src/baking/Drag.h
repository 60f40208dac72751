#pragma once
// A draggable ingredient (or, with `beaterSound` set, a beater). It moves by the pointer-follow drag,
// drawn above the scene while held; entering the capture box over the bowl holds it inside the clamp
// rectangle from then on. Releasing puts it back where it was picked up, with a miss sound unless the
// bowl recorded a contact since the press (collisionDetection.checks).

#include "baking/action_event.h"
#include "baking/drag_models.h"
#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class Drag : public Behaviour {
public:
    Vec3 pos;          // world position at the latest press
    int sortOrder = 0;  // sprite order at the latest press
    ActionEvent ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    Ref<AudioSource> ClickButton;  // kept for the scenes; nothing plays it
    Ref<AudioSource> OnUpSound;    // kept for the scenes; nothing plays it
    Ref<AudioSource> beaterSound;  // played on press when set
    Ref<Object> IndicatorUps;
    Ref<Object> IndicatorDowns;

    // In scene coordinates: the box over the bowl and the rectangle a captured item stays in.
    static constexpr drag::CaptureBox kCaptureBox{-17.0f, -12.0f, -5.0f, 1.2f};
    static constexpr drag::ClampRect kClamp{-17.5f, -13.0f, -2.9f, -0.3f};
    static constexpr int kHeldOrder = 34;

    void step() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

    // Plays one of the miss sounds "tp1", "tp2", "tp3", drawn from the engine's random source.
    void randomSounds();

    bool captured() const { return p; }
    // The bowl took it in for good (the egg, the butter): from here its clip moves it, neither the finger
    // nor a release sends it back.
    void went_in() { went_in_ = true; }
    bool gone_in() const { return went_in_; }
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<Drag>& c);

private:
    Vec3 screenPoint{};  // nothing reads it
    Vec3 offset{};       // nothing reads it: this drag follows the pointer
    bool p = false;      // capture latch
    bool went_in_ = false;
    float x = 0, y = 0;  // the pointer's screen position at the latest step
};

}  // namespace bakery
