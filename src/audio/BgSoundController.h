#pragma once
// Keeps the background music alive across scene loads: the first one created is recorded and its
// object survives every load; a later copy (in a scene loaded later, or loaded again) removes its own
// object as soon as it is created, so the music plays on uninterrupted. The music itself is the
// object's audio source.

#include "platform/core/registry.h"

namespace bakery {

class BgSoundController : public Behaviour {
public:
    static BgSoundController* Instance() { return instance.get(); }

    void on_created() override;

    static void describe(ClassBuilder<BgSoundController>& c) { c.class_field("instance", &BgSoundController::instance); }

private:
    static Ref<BgSoundController> instance;
};

}  // namespace bakery
