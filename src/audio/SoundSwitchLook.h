#pragma once
// Shows which of the main menu's two sound buttons is on. On each of them: the one whose `shows_sound_on`
// matches the sound switch (the listener volume: above 0 is on) is drawn in its own colour at full size; the
// other is greyed and smaller, and stays pressable. It reads the switch every frame, so it is right on every
// visit to the menu whatever the switch was set to before; it never changes the switch.

#include "platform/core/registry.h"

namespace bakery {

class SoundSwitchLook : public Behaviour {
public:
    static constexpr float kUnselectedScale = 0.8f;

    bool shows_sound_on = true;  // this is the "sound on" button

    bool selected() const;

    void setup() override;
    void step() override;
    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<SoundSwitchLook>& c) { c.field("shows_sound_on", &SoundSwitchLook::shows_sound_on); }

private:
    void show();

    Color lit_{1, 1, 1, 1};  // the image's colour as the scene sets it
};

}  // namespace bakery
