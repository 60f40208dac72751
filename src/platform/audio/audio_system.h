#pragma once
// Sound as a platform system: the audio device, the clips of content/sounds by file name, and the
// global listener volume. In the animate phase of every frame it moves the device's logical clock on by
// the frame's length, so voices end on the same frame in every run.
//
// The listener volume (1 at start) scales every audio source at once; it lasts as long as the engine
// and is not touched by scene loads. Sources keep playing while it is 0.

#include <filesystem>
#include <map>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"

namespace bakery {

class AudioSystem : public EngineSystem {
public:
    // `sounds_dir` holds the clips; empty: the game's content/sounds.
    explicit AudioSystem(std::filesystem::path sounds_dir = {});

    void animate(Engine& engine) override;

    // Opens the sound output (the dummy driver when no device opens). Until then, and if it fails,
    // everything works the same on the logical clock, silently.
    bool open_device() { return device_.open(); }
    AudioDevice& device() { return device_; }
    const AudioDevice& device() const { return device_; }

    void set_listener_volume(float volume) { device_.set_master_volume(volume); }
    float listener_volume() const { return device_.master_volume(); }

    // The clip of a file in the sounds folder, loaded once. A name must be a plain file name (no folder
    // part); a bad or missing one gives one error line the first time and an invalid id every time.
    ClipId clip(const std::string& name);

    // The file of a clip changed: read it again (a name that failed before is tried again when next
    // asked for). False with the reason when the new file cannot be used; the old sound stays.
    bool reload_clip(const std::string& name, std::string& error);

    // The engine's audio system; throws std::logic_error when it has none.
    static AudioSystem& of(const Engine& engine);

private:
    std::filesystem::path sounds_dir_;
    AudioDevice device_;
    std::map<std::string, ClipId, std::less<>> clips_;  // by name; invalid: failed once already
};

}  // namespace bakery
