#pragma once
// The platform systems a running game uses, added to the engine in frame order.

#include <filesystem>
#include <string>

namespace bakery {

class Engine;

void install_platform_systems(Engine& engine, bool headless);

// Writes a PNG of the current frame to data_dir/file (or to file when it is an absolute path).
bool take_screenshot(Engine& engine, const std::filesystem::path& data_dir, const std::string& file, std::string& error);

}  // namespace bakery
