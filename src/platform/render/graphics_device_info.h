#pragma once
// What the graphics device that draws the game says about itself. Texts read "unknown" where the device
// does not tell (no drawing context yet, a renderer without one, a driver without a memory query).

#include <string>

namespace bakery {

struct GraphicsDeviceInfo {
    std::string name = "unknown";         // the renderer's own name, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"
    std::string vendor = "unknown";
    std::string memory_mb = "unknown";    // whole megabytes, in decimal
    std::string max_texture_size = "unknown";  // pixels along one side, in decimal
};

}  // namespace bakery
