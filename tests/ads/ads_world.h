/*
 * Builds a test world whose engine has in-memory settings, application services, the test ad
 * networks and the grown-ups' check, all wired before a scene loads. A test passes the networks'
 * behaviour as JSON, loads its objects with scene() and then runs frames. Leaving the application
 * goes through the check, which pass_gate() answers.
 */
#pragma once
// A small world with the test ad networks, stored settings in memory, application services and the
// grown-ups' check, for the ad behaviours.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/ads/ad_system.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "platform/services/parental_gate.h"
#include "platform/storage/settings.h"
#include "support/test_world.h"

namespace bakery::testing {

class AdsWorld {
public:
    explicit AdsWorld(const std::string& test_ads = "{}", bool gate = true)
        : build_(BuildSettings::from_json({{"start_scene", "s"}, {"application_identifier", "com.bakery.test"},
                                           {"reachability", "online"}},
                                          "test")),
          settings_(Settings::open_in_memory(tw.engine().log())),
          services_(build_, tw.engine().log()) {
        services_.set_url_opener([](const std::string&) { return true; });
        tw.engine().set_settings(settings_.get());
        tw.engine().set_services(&services_);
        auto s = TestAdSettings::from_json({{"test_ads", nlohmann::json::parse(test_ads)}}, "test");
        ads = &tw.engine().add_system(std::make_unique<AdSystem>(tw.engine(), s));
        gate_ = &tw.engine().add_system(std::make_unique<ParentalGate>(gate, 7));
        ads->set_leave_guard([this](std::function<void()> leave) { ParentalGate::ask(tw.engine(), std::move(leave)); });
    }
    // services_ is destroyed before tw, so the engine has to drop its pointer here.
    ~AdsWorld() { tw.engine().set_services(nullptr); }

    // Loads a scene made of these objects.
    void scene(const std::string& objects, const std::string& name = "test") {
        tw.add_objects_scene(name, objects);
        // A failed load ends only this helper; the calling test runs on.
        ASSERT_TRUE(tw.load(name));
    }
    // Returns the frames run: 0 if `done` already holds, `limit` if it never did, so callers check
    // the condition themselves.
    int frames_until(const std::function<bool()>& done, int limit = 3000) {
        int n = 0;
        while (!done() && n < limit) tw.frames(1), ++n;
        return n;
    }
    void offline() { services_.set_internet_reachable(false); }
    // Answers the grown-ups' check right.
    void pass_gate() {
        ASSERT_TRUE(gate_->is_open());
        // Turns each character into its digit value, for example '7' into 7.
        for (char c : gate_->answer()) gate_->press_digit(tw.engine(), c - '0');
    }

    Settings& settings() { return *settings_; }
    AppServices& services() { return services_; }
    ParentalGate& gate() { return *gate_; }
    std::size_t log_count(const std::string& text) { return tw.log().count(text); }

    // Declared first because settings_ and services_ are built with its log; it also outlives
    // them.
    TestWorld tw;
    AdSystem* ads = nullptr;

private:
    BuildSettings build_;
    std::unique_ptr<Settings> settings_;
    AppServices services_;
    ParentalGate* gate_ = nullptr;
};

}  // namespace bakery::testing
