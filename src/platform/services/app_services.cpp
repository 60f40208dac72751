/*
 * Holds the choices and requests of one running game that concern the system around it. The
 * constructor settles reachability from the build settings, or from the system when they leave it
 * open. Web addresses pass a check, then a replaceable opener, and are recorded once taken. The
 * screen wish is stored first and applied only while SDL video runs.
 */
#include "platform/services/app_services.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/browser_online.h"
#endif

#include <fstream>
#include <sstream>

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

// Copies the build settings but keeps a reference to the log, which must outlive this object.
// Reachability is found out once here and then stays until set_internet_reachable changes it.
AppServices::AppServices(const BuildSettings& build_settings, Log& log)
    : log_(log),
      build_settings_(build_settings),
      application_identifier_(build_settings.application_identifier()),
      opener_(open_with_system) {
    // A missing value, or one that is not a text, silently counts as "auto"; only an unknown text
    // gets the warning below.
    const std::string reach = build_setting_text("reachability", "auto");
    if (reach == "online") internet_reachable_ = true;
    else if (reach == "offline") internet_reachable_ = false;
    else {
        if (reach != "auto") log_.warning("build setting \"reachability\" must be auto, online or offline; using auto");
#ifdef __EMSCRIPTEN__
        internet_reachable_ = browser_online();  // a page sees no routes: the browser tells
#else
        internet_reachable_ = system_has_default_route();
#endif
    }
}

std::string AppServices::build_setting_text(const std::string& key, const std::string& fallback) const {
    const nlohmann::json& raw = build_settings_.raw();
    auto it = raw.find(key);
    if (it == raw.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

bool AppServices::system_has_default_route(const std::string& route_table) {
    // Lines after the header: Iface Destination Gateway Flags ...; a destination of 00000000 on an
    // interface that is up (flag 1) is a default route.
    std::ifstream in(route_table);
    std::string line;
    // Drops the header line; a file that is missing or empty fails here and counts as no route.
    if (!std::getline(in, line)) return false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway;
        unsigned flags = 0;
        // Flags are written in hexadecimal: 0003 has the lowest bit set, so the interface is up,
        // while 0002 does not. A line with too few fields is skipped.
        if (!(fields >> iface >> destination >> gateway >> std::hex >> flags)) continue;
        if (destination == "00000000" && (flags & 1u)) return true;
    }
    return false;
}

bool AppServices::open_url(std::string_view address) {
    const WebAddressCheck check = check_web_address(address);
    if (!check.allowed) {
        log_.warning("refused to open a web address: " + check.reason);
        return false;
    }
    // From here on the address returned by the check is used, not the caller's text, so the opener
    // and the record agree.
    if (!opener_(check.address)) {
        // Logs just the part before the first colon, such as "https", which keeps the rest of the
        // address out of the log.
        log_.warning("the system could not open the " + check.address.substr(0, check.address.find(':')) +
                     " address");
        return false;
    }
    opened_urls_.push_back(check.address);
    return true;
}

void AppServices::set_url_opener(UrlOpener opener) {
    // Keeps `opener_` callable at all times: calling an empty std::function would throw in
    // open_url.
    opener_ = opener ? std::move(opener) : UrlOpener(open_with_system);
}

std::string AppServices::running_platform() const {
    // An empty name means that none was set, so SDL is asked on each call.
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
    // Without video nothing is applied, but the wish stays stored for a later call.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (screen_kept_awake_)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace bakery
