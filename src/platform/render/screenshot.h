#pragma once
// A system that can write the current frame as a PNG file, or a picture of some of the world's objects, and
// that shows pictures kept outside the game's art.

#include <filesystem>
#include <string>

#include "platform/core/object.h"

#include "platform/core/engine.h"

namespace bakery {

class ScreenshotSource : public EngineSystem {
public:
    // Renders the current frame if needed and writes it; false with the reason on failure.
    bool save_png(Engine& engine, const std::filesystem::path& file, std::string& error) {
        return save_png(engine, file, 1, error);
    }
    // The same at `scale` times the frame's resolution in each direction (1 to 4).
    virtual bool save_png(Engine& engine, const std::filesystem::path& file, int scale, std::string& error) = 0;
    // Draws the world objects under `root` (root included) as the main camera sees them, nothing else (no
    // other object, no UI), over the camera's background, and writes the part of the frame they cover.
    virtual bool save_objects_png(Engine& engine, const Object& root, const std::filesystem::path& file,
                                  std::string& error) = 0;
    // Pictures named "<prefix>/<name>" are read from folder/<name>.png from now on.
    virtual void show_pictures_from(const std::string& prefix, const std::filesystem::path& folder) = 0;
};

}  // namespace bakery
