#pragma once
// Remote settings: integer values by key, fetched once at start in the background (libcurl) from the
// address in the build settings ("remote_settings_address"). HTTPS is verified (trusted chain, matching
// host); plain http is allowed only to a loopback address (tests). The answer must be a JSON object of
// integers; anything else is refused with one warning and changes nothing. The last good set is kept in
// the stored settings (key "remote_settings") and read at the next launch until a fetch succeeds. A missing
// key reads 0. An empty address fetches nothing.
//
// The fetch runs on a thread of its own and hands its result to the main thread through the engine's
// queue. It gives up after a few seconds (kConnectTimeoutSeconds to connect, kTotalTimeoutSeconds in all)
// with one warning. On the fixed clock (headless runs, tests) the first frame waits for the fetch, at most
// that long, so every run sees the same values from its first frame; a window's frames never wait. The end
// of the game never waits for it either: the transfer is woken and stopped at once.

#include <atomic>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/engine.h"

namespace bakery {

class Settings;

class RemoteSettings : public EngineSystem {
public:
    static constexpr const char* kStoredKey = "remote_settings";
    static constexpr long kConnectTimeoutSeconds = 3;
    static constexpr long kTotalTimeoutSeconds = 5;
    using Values = std::map<std::string, int, std::less<>>;

    // Reads the last good set from `stored` (may be null) and starts the fetch unless `address` is empty.
    RemoteSettings(Engine& engine, std::string address, Settings* stored);
    ~RemoteSettings() override;

    static RemoteSettings* find(const Engine& engine) { return engine.system<RemoteSettings>(); }

    int get_int(std::string_view key) const;
    const Values& values() const { return values_; }
    bool fetching() const { return fetch_.joinable() && !applied_; }
    const std::string& address() const { return address_; }

    // Checks, shared with the tests.
    static bool address_allowed(const std::string& address, std::string& why);
    // A JSON object whose every value is an integer; nullopt with the reason otherwise.
    static std::optional<Values> parse(const std::string& body, std::string& why);

    void before_queue(Engine& engine) override;

private:
    void apply(long status, const std::string& body, const std::string& error);

    Engine& engine_;
    std::string address_;
    Settings* stored_;
    Values values_;
    void* multi_ = nullptr;  // the transfer's libcurl multi handle, which the end of the game wakes
    std::mutex handing_over_;
    std::atomic<bool> stopping_ = false;
    bool stopped_unanswered_ = false;  // the transfer was still waiting when the end of the game stopped it
    std::thread fetch_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool applied_ = false;
};

}  // namespace bakery
