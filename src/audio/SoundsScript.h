#pragma once
// The sound switch: on or off for everything the game plays, through the global listener volume.
// It is not stored: every start of the app begins with sound on.

#include "platform/core/registry.h"

namespace bakery {

class SoundsScript : public Behaviour {
public:
    void SoundOn();
    void SoundOff();

    static void describe(ClassBuilder<SoundsScript>& c) {
        c.op("SoundOn", &SoundsScript::SoundOn);
        c.op("SoundOff", &SoundsScript::SoundOff);
    }
};

}  // namespace bakery
