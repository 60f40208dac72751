#pragma once
// The platform systems a running game uses, added to the engine in frame order.

#include <filesystem>
#include <string>

#include "platform/render/render_device.h"

namespace bakery {

class BuildSettings;
class Engine;

// `content` is the content folder (its art, fonts and sounds); empty: the source tree's. `renderer`: what
// draws (by default the accelerated renderer in a window, the software one headless).
void install_platform_systems(Engine& engine, bool headless, const std::filesystem::path& content = {},
                              RendererChoice renderer = RendererChoice::automatic);
// The systems that follow the UI clicks: pointer events over 2D shapes, 2D physics, sound (the
// sound output opened only when asked) and the tweens. Tests with their own UI click system add these.
void install_world_systems(Engine& engine, bool open_sound, const std::filesystem::path& content = {});

// The remote settings ("remote_settings_address"), the ad networks (the desktop test networks, set by the build settings' "test_ads") and the grown-ups'
// check ("parental_gate", on unless false) that guards a tap on an ad. Throws std::runtime_error on a
// bad setting.
void install_ad_systems(Engine& engine, const BuildSettings& build);

// Writes a PNG of the current frame to data_dir/file; a name that would leave the data folder is refused.
bool take_screenshot(Engine& engine, const std::filesystem::path& data_dir, const std::string& file, std::string& error);

}  // namespace bakery
