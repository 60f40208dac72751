#pragma once
// What the device the game runs on says about itself, as SDL and the system report it: the facts of an
// error report. Texts are as the platform gives them; numbers stay numbers.

#include <string>

#include "platform/render/graphics_device_info.h"

namespace bakery {

class Engine;

enum class DeviceType { Unknown, Handheld, Console, Desktop };
std::string device_type_name(DeviceType type);

struct DeviceInfo {
    std::string model = "unknown";            // the hardware's product name
    std::string name = "unknown";             // the name the device goes by on its network
    DeviceType type = DeviceType::Unknown;
    std::string operating_system = "unknown"; // name and version
    int system_memory_mb = 0;
    int processor_count = 0;
    std::string processor_type = "unknown";
    int screen_width = 0;                     // the current resolution, pixels
    int screen_height = 0;
    float dpi = 0;                            // 0 when the display does not say
    bool full_screen = false;
    GraphicsDeviceInfo graphics;
};

// Reads the facts now. The screen is the display the game's window is on, or, with no window (headless),
// the engine's screen; the graphics device is the renderer's, when one has drawn.
DeviceInfo read_device_info(const Engine& engine);

// The device type of a running platform as SDL names it ("Linux", "Android", ...).
DeviceType device_type_of(const std::string& sdl_platform);

}  // namespace bakery
