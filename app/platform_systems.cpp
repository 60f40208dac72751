#include "platform_systems.h"

#include "screenshot_name.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "platform/ads/ad_system.h"
#include "platform/anim/animator_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/input/shape_pointer_events.h"
#include "platform/input/ui_clicks.h"
#include "platform/physics/physics_system.h"
#include "platform/remote/remote_settings.h"
#include "platform/render/font_library.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_art_check.h"
#include "platform/render/screenshot.h"
#include "platform/storage/data_folder.h"
#include "platform/services/build_settings.h"
#include "platform/services/parental_gate.h"
#include "platform/tween/tween_system.h"

namespace bakery {

void install_platform_systems(Engine& engine, bool headless, const std::filesystem::path& content,
                              RendererChoice renderer_choice) {
    // The UI takes the pointer first: a press on a button reaches no 2D shape.
    engine.add_system(std::make_unique<UiClickSystem>());
    // A headless run opens the sound output only when a driver is named (SDL_AUDIODRIVER=disk lets a
    // test hear what played); otherwise its sound runs on the logical clock alone.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    install_world_systems(engine, !headless || (driver && *driver), content);
    // Drawing comes last in the frame (keep it the last system). Headless runs draw offscreen, only for
    // screenshots.
    RenderSettings render;
    render.offscreen = headless;
    render.renderer = renderer_choice;
    if (!content.empty()) {
        render.art_folder = content / "art";
        render.font_folders = FontLibrary::default_folders(content);
    }
    // Pictures are checked when a scene loads, not only when drawn (headless runs rarely draw); the check
    // reads them once for the renderer too.
    auto renderer = std::make_unique<RenderSystem>(render);
    engine.add_system(std::make_unique<SceneArtCheck>(renderer->art_library()));
    engine.add_system(std::move(renderer));
}

void install_world_systems(Engine& engine, bool open_sound, const std::filesystem::path& content) {
    engine.add_system(std::make_unique<ShapePointerEvents>());  // after the UI: presses it did not take
    engine.add_system(std::make_unique<Physics2DSystem>());
    // animate phase: the sound clock
    auto& audio = engine.add_system(std::make_unique<AudioSystem>(content.empty() ? content : content / "sounds"));
    if (open_sound) audio.open_device();
    engine.add_system(std::make_unique<TweenSystem>());  // animate phase: both tweening libraries
    engine.add_system(std::make_unique<AnimatorSystem>());  // animate phase, after the tweens: clips
}

void install_ad_systems(Engine& engine, const BuildSettings& build) {
    const auto& raw = build.raw();
    bool gate_on = true;
    if (raw.contains("parental_gate")) {
        if (!raw["parental_gate"].is_boolean())
            throw std::runtime_error("build settings \"" + build.source() + "\": key \"parental_gate\" must be true or false");
        gate_on = raw["parental_gate"].get<bool>();
    }
    TestAdSettings test_ads = TestAdSettings::from_json(raw, build.source());
    for (const std::string& key : test_ads.unknown_keys)
        engine.log().warning(BuildSettings::unknown_key_warning(build.source(), "test_ads." + key));
    auto& ads = engine.add_system(std::make_unique<AdSystem>(engine, std::move(test_ads)));
    // The same tasks in every run on the fixed clock, like every other random draw.
    std::uint32_t seed = engine.clock().fixed() ? engine.config().random_seed + 1 : std::random_device{}();
    engine.add_system(std::make_unique<ParentalGate>(gate_on, seed));
    ads.set_leave_guard([&engine](std::function<void()> leave) { ParentalGate::ask(engine, std::move(leave)); });
    std::string remote;
    if (raw.contains("remote_settings_address")) {
        if (!raw["remote_settings_address"].is_string())
            throw std::runtime_error("build settings \"" + build.source() + "\": key \"remote_settings_address\" must be a text");
        remote = raw["remote_settings_address"].get<std::string>();
    }
    engine.add_system(std::make_unique<RemoteSettings>(engine, remote, engine.settings()));
}

bool take_screenshot(Engine& engine, const std::filesystem::path& data_dir, const std::string& file, std::string& error) {
    ScreenshotSource* source = engine.system<ScreenshotSource>();
    if (!source) {
        error = "this run has no renderer to take a screenshot with";
        return false;
    }
    if (auto problem = screenshot_name_problem(file)) {
        error = *problem;
        return false;
    }
    std::vector<std::uint8_t> png;
    if (!source->frame_png(engine, 1, png, error)) return false;
    return DataFolder(data_dir).write_file(file, {reinterpret_cast<const char*>(png.data()), png.size()}, error);
}

}  // namespace bakery
