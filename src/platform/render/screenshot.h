#pragma once
// A system that can write the current frame as a PNG file.

#include <filesystem>
#include <string>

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
};

}  // namespace bakery
