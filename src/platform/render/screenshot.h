#pragma once
// A system that can write the current frame as a PNG file.

#include <filesystem>
#include <string>

#include "platform/core/engine.h"

namespace bakery {

class ScreenshotSource : public EngineSystem {
public:
    // Renders the current frame if needed and writes it; false with the reason on failure.
    virtual bool save_png(Engine& engine, const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace bakery
