#include "audio/SoundSwitchLook.h"

#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"

namespace bakery {

BAKERY_CLASS(SoundSwitchLook)

namespace {
// The greyed button: the scene colour taken most of the way to a soft grey, a little see-through.
Color greyed(Color c) {
    constexpr float kGrey = 0.74f, kTowardsGrey = 0.75f;
    auto mix = [](float v) { return v + (kGrey - v) * kTowardsGrey; };
    return {mix(c.r), mix(c.g), mix(c.b), c.a * 0.8f};
}
}  // namespace

bool SoundSwitchLook::selected() const {
    // An engine without sound (a small test world) reads as the switch at launch: on.
    const auto* audio = engine().system<AudioSystem>();
    const bool sound_on = !audio || audio->listener_volume() > 0.0f;
    return sound_on == shows_sound_on;
}

void SoundSwitchLook::setup() {
    if (auto* image = object().get_component<UiImage>()) lit_ = image->color;
    show();
}

void SoundSwitchLook::step() { show(); }

void SoundSwitchLook::show() {
    const bool on = selected();
    if (auto* image = object().get_component<UiImage>()) image->color = on ? lit_ : greyed(lit_);
    const float s = on ? 1.0f : kUnselectedScale;
    object().set_local_scale({s, s, 1});
}

void SoundSwitchLook::dump_state(nlohmann::json& out) const { out["selected"] = selected(); }

}  // namespace bakery
