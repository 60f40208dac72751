/*
 * Both operations log and then set the one listener volume; the audio sources themselves are not
 * touched.
 */
#include "audio/SoundsScript.h"

#include "platform/audio/audio_system.h"

namespace bakery {

BAKERY_CLASS(SoundsScript)

void SoundsScript::SoundOn() {
    engine().log().log("Sound On");
    AudioSystem::of(engine()).set_listener_volume(1.0f);
}

void SoundsScript::SoundOff() {
    engine().log().log("Sound Off");
    AudioSystem::of(engine()).set_listener_volume(0.0f);
}

}  // namespace bakery
