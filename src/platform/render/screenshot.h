#pragma once
// A system that can encode the current frame as a PNG file, or a picture of some of the world's objects, and
// that shows pictures kept outside the game's art.

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"

#include "platform/core/engine.h"

namespace bakery {

class ScreenshotSource : public EngineSystem {
public:
    // Renders the current frame if needed and encodes it as a PNG file's bytes, at `scale` times the
    // frame's resolution in each direction (1 to 4); false with the reason on failure. Writing the bytes is
    // the data folder's (DataFolder), which keeps every file it writes inside it.
    virtual bool frame_png(Engine& engine, int scale, std::vector<std::uint8_t>& png, std::string& error) = 0;
    // Draws the world objects under `root` (root included) as the main camera sees them, nothing else (no
    // other object, no UI), over the camera's background, and encodes the part of the frame they cover.
    virtual bool objects_png(Engine& engine, const Object& root, std::vector<std::uint8_t>& png, std::string& error) = 0;
    // Pictures named "<prefix>/<name>" are read from folder/<name>.png from now on.
    virtual void show_pictures_from(const std::string& prefix, const std::filesystem::path& folder) = 0;
};

}  // namespace bakery
