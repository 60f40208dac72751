/*
 * Gathers a description of the machine from SDL, uname and Linux system files. read_device_info
 * fills one DeviceInfo step by step, and a source that gives nothing leaves either the field's
 * default or an earlier fallback in place. Nothing here throws on a missing file: the readers
 * return empty text and the callers test for it.
 */
#include "platform/services/device_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string_view>

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/render/render_system.h"

namespace bakery {

namespace {

std::string trimmed(std::string text) {
    // Carriage returns count as space too, so lines with Windows endings come out bare.
    const auto not_space = [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; };
    while (!text.empty() && !not_space(text.back())) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && !not_space(text[start])) ++start;
    return text.substr(start);
}

std::string first_line_of(const char* file) {
    std::ifstream in(file);
    std::string line;
    // If the file cannot be opened, the line stays empty, and so does the result.
    std::getline(in, line);
    return trimmed(line);
}

// The value of the first "key : value" line of a /proc style file with this key.
std::string field_of(const char* file, std::string_view key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first colon, so the value may hold colons itself. The key is trimmed
        // before comparing because such files pad it, often with tabs.
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (trimmed(line.substr(0, colon)) == key) return trimmed(line.substr(colon + 1));
    }
    return {};
}

// "PRETTY_NAME" of /etc/os-release, without its quotes.
std::string distribution_name() {
    std::ifstream in("/etc/os-release");
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("PRETTY_NAME=")) continue;
        // 12 is the length of "PRETTY_NAME=".
        std::string value = line.substr(12);
        // The size test keeps a lone quote from being taken for both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

// Builds the platform, then the kernel release, then the distribution in brackets; a part that
// cannot be read is left out.
std::string operating_system() {
    std::string text = SDL_GetPlatform();
    utsname system{};
    if (uname(&system) == 0) text += std::string(" ") + system.release;
    if (const std::string distribution = distribution_name(); !distribution.empty()) text += " (" + distribution + ")";
    return text;
}

std::string processor_type() {
    std::string type = field_of("/proc/cpuinfo", "model name");
    if (type.empty()) type = field_of("/proc/cpuinfo", "Hardware");  // ARM kernels
    if (type.empty()) {
        utsname system{};
        // The last resort is the machine's architecture, such as "x86_64", rather than a processor
        // model.
        if (uname(&system) == 0) type = system.machine;
    }
    return type.empty() ? "unknown" : type;
}

}  // namespace

std::string device_type_name(DeviceType type) {
    switch (type) {
        case DeviceType::Unknown: return "Unknown";
        case DeviceType::Handheld: return "Handheld";
        case DeviceType::Console: return "Console";
        case DeviceType::Desktop: return "Desktop";
    }
    // Reached only by a value outside the listed enumerators, for example one cast from an
    // integer.
    return "Unknown";
}

// Expects SDL's own names. The "macOS" that AppServices::plain_platform_name returns would give
// Unknown here.
DeviceType device_type_of(const std::string& sdl_platform) {
    if (sdl_platform == "Android" || sdl_platform == "iOS") return DeviceType::Handheld;
    if (sdl_platform == "Linux" || sdl_platform == "Windows" || sdl_platform == "Mac OS X" ||
        sdl_platform == "FreeBSD" || sdl_platform == "OpenBSD" || sdl_platform == "NetBSD")
        return DeviceType::Desktop;
    return DeviceType::Unknown;
}

DeviceInfo read_device_info(const Engine& engine) {
    DeviceInfo info;
    if (std::string model = first_line_of("/sys/devices/virtual/dmi/id/product_name"); !model.empty())
        info.model = model;
    // The array starts zeroed and the call may fill at most 255 bytes, so the text ends in a zero
    // even if the name is cut short.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) info.name = host;
    info.type = device_type_of(SDL_GetPlatform());
    info.operating_system = operating_system();
    info.system_memory_mb = SDL_GetSystemRAM();
    info.processor_count = SDL_GetCPUCount();
    info.processor_type = processor_type();

    // The engine's size is the fallback for runs without a window or a readable display mode;
    // otherwise the current mode of the window's display replaces it.
    info.screen_width = engine.screen_width();
    info.screen_height = engine.screen_height();
    const RenderSystem* render = engine.system<RenderSystem>();
    if (SDL_Window* window = render ? render->window() : nullptr) {
        const int display = SDL_GetWindowDisplayIndex(window);
        SDL_DisplayMode mode{};
        // A negative display index means SDL could not tell the display, so neither the mode nor
        // the dpi is asked for.
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
            info.screen_width = mode.w;
            info.screen_height = mode.h;
        }
        float dpi = 0;
        if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) info.dpi = dpi;
        info.full_screen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    }
    if (render) info.graphics = render->graphics_device();
    return info;
}

}  // namespace bakery
