/*
 * Finds a scene object by name on each call and acts on its audio source only when the playing
 * state has to change. No source is remembered, so scene loads leave no stale reference here.
 */
#include "audio/SoundController.h"

#include "platform/audio/audio_source.h"
#include "platform/core/errors.h"
#include "platform/core/world.h"

namespace bakery {

std::unique_ptr<SoundController> SoundController::inst;

namespace {
// Throws MissingReferenceError when there is no such active object or it has no audio source.
AudioSource& named_source(World& world, const std::string& name) {
    Object* o = world.find(name);
    if (!o) throw MissingReferenceError("no active object named \"" + name + "\"");
    auto* source = o->get_component<AudioSource>();
    if (!source) throw MissingReferenceError("object \"" + name + "\" has no AudioSource");
    return *source;
}
}  // namespace

SoundController& SoundController::Inst() {
    // The constructor is private, so std::make_unique could not call it; new works inside this
    // member.
    if (!inst) inst.reset(new SoundController());
    return *inst;
}

void SoundController::SoundPlaying(World& world, const std::string& SName) {
    AudioSource& source = named_source(world, SName);
    // The check lets callers ask repeatedly without restarting the sound.
    if (!source.is_playing()) source.play();
}

void SoundController::SoundStop(World& world, const std::string& SName) {
    AudioSource& source = named_source(world, SName);
    if (source.is_playing()) source.stop();
}

}  // namespace bakery
