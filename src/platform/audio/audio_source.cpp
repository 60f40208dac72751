/*
 * Plays one clip at a time on a device voice, reached through the engine's AudioSystem on each
 * call. play() stores the VoiceId that the other calls hand to the device, and step() forwards
 * later volume changes. In an engine without an AudioSystem no voice starts and both queries
 * answer false.
 */
#include "platform/audio/audio_source.h"

#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(AudioSource)

AudioDevice* AudioSource::device() const {
    auto* audio = engine().system<AudioSystem>();
    return audio ? &audio->device() : nullptr;
}

void AudioSource::on_enable() {
    if (play_on_create) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::step() {
    // With no voice the change stays unrecorded; play() passes the current volume itself.
    if (volume == applied_volume_ || !voice_.valid()) return;
    if (AudioDevice* d = device()) d->set_voice_volume(voice_, volume);
    applied_volume_ = volume;
}

void AudioSource::play() {
    ++plays_;
    auto* audio = engine().system<AudioSystem>();
    if (!audio) return;
    AudioDevice& d = audio->device();
    // Stopped and cleared before the lookup, so a clip that fails to load leaves the source silent
    // instead of still playing the previous sound.
    d.stop(voice_);
    voice_ = {};
    ClipId id = audio->clip(clip);
    if (!id.valid()) return;
    voice_ = d.play(id, loop, volume);
    applied_volume_ = volume;
}

void AudioSource::pause() {
    if (AudioDevice* d = device()) d->pause(voice_);
}

void AudioSource::unpause() {
    if (AudioDevice* d = device()) d->resume(voice_);
}

void AudioSource::stop() {
    if (AudioDevice* d = device()) d->stop(voice_);
    voice_ = {};
}

bool AudioSource::is_playing() const {
    const AudioDevice* d = device();
    return d && d->is_playing(voice_);
}

bool AudioSource::is_paused() const {
    const AudioDevice* d = device();
    return d && d->is_paused(voice_);
}

void AudioSource::dump_state(nlohmann::json& out) const {
    out["playing"] = is_playing();
    out["paused"] = is_paused();
    out["play_count"] = plays_;
}

}  // namespace bakery
