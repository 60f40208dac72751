#pragma once
// The end of the bowl step, once the batter is poured (its operations are bound in the pouring
// animation): `Mover` sends the bowl away by its move tween, stops the beater sound, hides itself, turns
// off "mix 2" and "back", shows the pan's drops (`PanCome`) in the chosen colour and shows `ButtonOn`.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/registry.h"

namespace bakery {

class BowlMove : public Behaviour {
public:
    Ref<Object> Bowl;                // carries a TweenMoveHelper that takes it away
    Ref<Object> SpriteChange;        // optional: shown by `bowlSprite`
    std::vector<Ref<Object>> Pan;    // made active by `PanCome`, in list order
    Ref<Object> ButtonOn;            // optional: shown at the end of `Mover`
    Ref<Object> PanOff;              // hidden by `handOff`
    Ref<AudioSource> BeaterMixing;   // optional: played by `bowlSprite`

    void Mover();
    void PanCome();
    void animOn();
    void bowlSprite();
    void handOff();

    static void describe(ClassBuilder<BowlMove>& c);
};

}  // namespace bakery
