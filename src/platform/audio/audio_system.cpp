/*
 * Maps sound names to clip ids and feeds frame time to the device. Names are remembered here with
 * their outcome, failures included, while the device caches by path only what loaded. A reload
 * therefore either forgets a failure or has the device refresh the sound under its existing id.
 */
#include "platform/audio/audio_system.h"

#include <stdexcept>

#include "platform/core/content_json.h"
#include "platform/core/log.h"

namespace bakery {

namespace {

// A clip name from a scene must stay inside the sounds folder.
bool plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Both slashes are refused on every platform, so "a/b.wav" and "a\b.wav" fail alike.
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace

AudioSystem::AudioSystem(std::filesystem::path sounds_dir)
    : sounds_dir_(sounds_dir.empty() ? std::filesystem::path(BAKERY_CONTENT_DIR) / "sounds" : std::move(sounds_dir)) {}

void AudioSystem::animate(Engine& engine) { device_.advance(engine.clock().delta()); }

ClipId AudioSystem::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    ClipId id;
    if (!plain_file_name(name)) {
        engine_log().error("audio: \"" + text_for_message(name) + "\" is not a sound file name");
    } else {
        std::string error;
        id = device_.load_clip(sounds_dir_ / name, &error);
        if (!id.valid()) engine_log().error("audio: " + error);
    }
    // An invalid id is stored too, so repeated requests neither touch the disk nor log again.
    clips_.emplace(name, id);
    return id;
}

bool AudioSystem::reload_clip(const std::string& name, std::string& error) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return true;
    // With the entry gone, the next clip() call loads the file afresh.
    if (!it->second.valid()) {
        clips_.erase(it);
        return true;
    }
    return device_.reload_clip(sounds_dir_ / name, error);
}

AudioSystem& AudioSystem::of(const Engine& engine) {
    if (auto* s = engine.system<AudioSystem>()) return *s;
    throw std::logic_error("this engine has no sound");
}

}  // namespace bakery
