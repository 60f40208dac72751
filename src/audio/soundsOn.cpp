/*
 * The child is looked up on each call, so the switch follows whichever child currently stands
 * first.
 */
#include "audio/soundsOn.h"

#include "platform/core/errors.h"

namespace bakery {

BAKERY_CLASS(soundsOn)

Object& soundsOn::first_child() const {
    // A missing child throws, while an empty toolback is silently ignored.
    if (Object* child = object().child(0)) return *child;
    throw MissingReferenceError("object \"" + object().name() + "\" has no child");
}

void soundsOn::playSoundChild() { first_child().set_active(true); }
void soundsOn::stopSoundChild() { first_child().set_active(false); }

void soundsOn::backSound() {
    if (AudioSource* sound = toolback.get()) sound->play();
}

}  // namespace bakery
