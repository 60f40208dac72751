#include "platform/services/app_services.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/services/build_settings.h"
#include "platform/services/web_address.h"

namespace bakery {

namespace {

// SDL starts the system's opener (a browser, xdg-open) with the address as one argument; no shell is
// involved.
bool open_with_system(const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; }

}  // namespace

AppServices::AppServices(const BuildSettings& build_settings, Log& log)
    : log_(log),
      build_settings_(build_settings),
      application_identifier_(build_settings.application_identifier()),
      opener_(open_with_system) {}

bool AppServices::open_url(std::string_view address) {
    const WebAddressCheck check = check_web_address(address);
    if (!check.allowed) {
        log_.warning("refused to open a web address: " + check.reason);
        return false;
    }
    if (!opener_(check.address)) {
        log_.warning("the system could not open the " + check.address.substr(0, check.address.find(':')) +
                     " address");
        return false;
    }
    opened_urls_.push_back(check.address);
    return true;
}

void AppServices::set_url_opener(UrlOpener opener) {
    opener_ = opener ? std::move(opener) : UrlOpener(open_with_system);
}

std::string AppServices::running_platform() const {
    return running_platform_.empty() ? plain_platform_name(SDL_GetPlatform()) : running_platform_;
}

std::string AppServices::plain_platform_name(std::string_view sdl_platform) {
    if (sdl_platform == "Mac OS X") return "macOS";
    return std::string(sdl_platform);
}

void AppServices::keep_screen_awake(bool awake) {
    screen_kept_awake_ = awake;
    apply_screen_state();
}

void AppServices::apply_screen_state() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (screen_kept_awake_)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace bakery
