#pragma once
// Application services, one per running game: quitting, opening web addresses in the system browser, the
// application identifier, the running platform, keeping the screen awake and internet reachability.
// Used from the main thread only.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/build_settings.h"

namespace bakery {

class Log;
class ToastService;

class AppServices {
public:
    // Hands a checked address to the system; returns whether the system took it.
    using UrlOpener = std::function<bool(const std::string& address)>;

    AppServices(const BuildSettings& build_settings, Log& log);

    // Asks the frame loop to end the game after the current frame.
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Opens an http or https address in the system browser (without a shell). Any other address is refused
    // with one warning line naming its scheme. Returns whether the address was handed on and taken.
    bool open_url(std::string_view address);
    // Replaces the system browser (headless runs, tests); an empty opener restores it.
    void set_url_opener(UrlOpener opener);
    // Every address handed on and taken, in order, as handed on (the scheme in lower case).
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }

    const std::string& application_identifier() const { return application_identifier_; }
    // The build settings the game started with (mail settings, identifiers, links).
    const BuildSettings& build_settings() const { return build_settings_; }
    // The game's persistent data folder (screenshots land here); empty when the run has none.
    const std::filesystem::path& data_folder() const { return data_folder_; }
    void set_data_folder(std::filesystem::path folder) { data_folder_ = std::move(folder); }
    // "Android", "Linux", "Windows", "macOS", "iOS", ...: the system's, unless the run says otherwise
    // (tests of the Android paths on a desktop).
    std::string running_platform() const;
    void set_running_platform(std::string platform) { running_platform_ = std::move(platform); }

    // The device's toasts, where the platform has them (Android); none elsewhere.
    ToastService* toasts() const { return toasts_; }
    void set_toasts(ToastService* toasts) { toasts_ = toasts; }
    static std::string plain_platform_name(std::string_view sdl_platform);

    // Keeps the screen from dimming or locking while true. Applied at once when SDL video is running;
    // otherwise recorded, and applied by apply_screen_state() once video starts (starting SDL video
    // disables the screen saver on its own, whatever was asked before).
    void keep_screen_awake(bool awake);
    bool screen_kept_awake() const { return screen_kept_awake_; }
    void apply_screen_state() const;

    // The device's reported reachability, as the network connection test reads it. The build setting
    // "reachability" fixes it: "online", "offline", or "auto" (the default), which asks the system whether
    // it has a default route; a run or a test may set it.
    bool internet_reachable() const { return internet_reachable_; }
    // Whether this Linux system has a default route (/proc/net/route); false when that cannot be read.
    static bool system_has_default_route(const std::string& route_table = "/proc/net/route");

    // A text of the build settings, or `fallback` when it is missing or not a text.
    std::string build_setting_text(const std::string& key, const std::string& fallback) const;
    void set_internet_reachable(bool reachable) { internet_reachable_ = reachable; }

private:
    Log& log_;
    BuildSettings build_settings_;
    std::string application_identifier_;
    std::filesystem::path data_folder_;
    std::string running_platform_;
    ToastService* toasts_ = nullptr;
    UrlOpener opener_;
    std::vector<std::string> opened_urls_;
    bool quit_requested_ = false;
    bool screen_kept_awake_ = false;
    bool internet_reachable_ = true;
};

}  // namespace bakery
