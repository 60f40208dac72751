#pragma once
// Switches its object's first child (a sound object) on or off, and plays one further sound on request.

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class soundsOn : public Behaviour {
public:
    Ref<AudioSource> toolback;  // may be empty

    void playSoundChild();
    void stopSoundChild();
    void backSound();

    static void describe(ClassBuilder<soundsOn>& c) {
        c.field("toolback", &soundsOn::toolback);
        c.op("playSoundChild", &soundsOn::playSoundChild);
        c.op("stopSoundChild", &soundsOn::stopSoundChild);
        c.op("backSound", &soundsOn::backSound);
    }

private:
    Object& first_child() const;
};

}  // namespace bakery
