#pragma once
// The oven. Its button (bound to `OvenOn` for a cake, `OvenOnCupCake` for cupcakes) starts the oven's
// turn (its TweenRotateHelper), plays the oven sound for 10 seconds and starts the baking animation of
// `Cook`; `OvenUp`, bound in an oven animation, plays the sound again once a cake is baking.

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class OvenScript : public Behaviour {
public:
    Ref<Object> Oven;  // carries the TweenRotateHelper
    Ref<Object> Cook;  // its animator runs the baking
    Ref<AudioSource> ovenSound;
    Ref<Object> indicator;  // optional: a hint hidden when the oven is switched on

    static constexpr double kSoundSeconds = 10.0;

    void OvenOn();
    void OvenOnCupCake();
    void OvenUp();
    // Pauses the oven sound 10 seconds after its start; every start runs its own.
    Sequence oven_snd_off();

    static void describe(ClassBuilder<OvenScript>& c);

private:
    void start_turning();
};

}  // namespace bakery
