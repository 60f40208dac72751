#pragma once
// An audio source plays one clip (a file in content/sounds) on a voice of its own.
//   play      starts the clip from its beginning (a playing voice is stopped first);
//   pause     holds it where it is; unpause goes on from there;
//   stop      ends it;
//   is_playing  started, not paused and not past its end (a looping clip never ends).
// With `play_on_create` the source plays whenever it becomes enabled on an active object (when its
// object is created, and again when it is switched on); it stops when it is switched off or its
// object goes inactive or is destroyed. The listener volume (AudioSystem) scales `volume`.
// In an engine without an AudioSystem a source is silent and never playing.

#include <string>

#include "platform/audio/audio_device.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool play_on_create = false;
    float volume = 1.0f;

    void on_enable() override;
    void on_disable() override;
    void step() override;  // applies a changed volume

    void play();
    void pause();
    void unpause();
    void stop();
    bool is_playing() const;
    bool is_paused() const;
    // How many times play() was called since the source was made.
    int play_count() const { return plays_; }

    void Play() { play(); }
    void Pause() { pause(); }
    void UnPause() { unpause(); }
    void Stop() { stop(); }

    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<AudioSource>& c) {
        c.field("clip", &AudioSource::clip).naming(ContentName::sound);
        c.field("loop", &AudioSource::loop);
        c.field("play_on_create", &AudioSource::play_on_create);
        c.field("volume", &AudioSource::volume);
        c.op("Play", &AudioSource::Play);
        c.op("Pause", &AudioSource::Pause);
        c.op("UnPause", &AudioSource::UnPause);
        c.op("Stop", &AudioSource::Stop);
    }

private:
    AudioDevice* device() const;

    VoiceId voice_;
    float applied_volume_ = 1.0f;
    int plays_ = 0;
};

}  // namespace bakery
