#include "platform/services/app_services.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/build_settings.h"

namespace bakery {
namespace {

BuildSettings test_build() {
    return BuildSettings::from_json(
        {{"start_scene", "splash"}, {"application_identifier", "com.bakery.testbuild"}}, "test build");
}

class AppServicesTest : public testing::Test {
protected:
    AppServicesTest() : services_(test_build(), log_) {
        services_.set_url_opener([this](const std::string& address) {
            handed_on_.push_back(address);
            return opener_result_;
        });
    }

    Log log_;
    LogRecorder recorder_{log_};
    AppServices services_;
    std::vector<std::string> handed_on_;
    bool opener_result_ = true;
};

struct AddressCase {
    const char* address;
    const char* handed_on_as;   // nullptr: refused
    const char* warning_part;   // for refused addresses: what the warning names
};

// Only http and https addresses with a host go to the browser. Everything else could run script
// (javascript:), read the device's files (file:) or start another app (intent:, market:), so it is refused.
const AddressCase address_cases[] = {
    {"https://example.org", "https://example.org", nullptr},
    {"http://example.org/privacy?lang=en#top", "http://example.org/privacy?lang=en#top", nullptr},
    {"HTTPS://x.org", "https://x.org", nullptr},
    {"Http://x.org/Path", "http://x.org/Path", nullptr},
    {"https://example.org:8443/a%20b", "https://example.org:8443/a%20b", nullptr},
    {"https://[::1]:8080/", "https://[::1]:8080/", nullptr},
    {"javascript:alert(1)", nullptr, "scheme \"javascript\""},
    {"JavaScript://example.org/%0Aalert(1)", nullptr, "scheme \"javascript\""},
    {"file:///etc/passwd", nullptr, "scheme \"file\""},
    {"intent://scan/#Intent;scheme=zxing;end", nullptr, "scheme \"intent\""},
    {"market://details?id=x", nullptr, "scheme \"market\""},
    {"mailto:someone@example.org", nullptr, "scheme \"mailto\""},
    {"http://", nullptr, "http address without a host"},
    {"https://:443/x", nullptr, "https address without a host"},
    {"https:example.org", nullptr, "without \"//\""},
    {"https://host/path with space", nullptr, "a space"},
    {"https://example.org/\nSet-Cookie:x", nullptr, "a control character"},
    {"https://ex\xc3\xa4mple.org", nullptr, "non-ASCII"},
    {"https://bank.example@evil.example/", nullptr, "user name or password"},
    {"https://exa_mple.org/", nullptr, "bad host"},
    {"https://example.org:80x/", nullptr, "bad port"},
    {" https://example.org", nullptr, "no scheme"},
    {"example.org", nullptr, "no scheme"},
    {"", nullptr, "no scheme"},
};

TEST_F(AppServicesTest, OpensOnlyWebAddresses) {
    for (const AddressCase& c : address_cases) {
        SCOPED_TRACE(c.address);
        handed_on_.clear();
        recorder_.clear();
        const std::size_t opened_before = services_.opened_urls().size();

        const bool opened = services_.open_url(c.address);

        if (c.handed_on_as) {
            EXPECT_TRUE(opened);
            EXPECT_EQ(handed_on_, std::vector<std::string>{c.handed_on_as});
            ASSERT_EQ(services_.opened_urls().size(), opened_before + 1);
            EXPECT_EQ(services_.opened_urls().back(), c.handed_on_as);
            EXPECT_TRUE(recorder_.lines().empty());
        } else {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(handed_on_.empty());
            EXPECT_EQ(services_.opened_urls().size(), opened_before);
            ASSERT_EQ(recorder_.lines().size(), 1u);
            const LogLine& line = recorder_.lines()[0];
            EXPECT_EQ(line.level, LogLevel::warning);
            EXPECT_NE(line.text.find(c.warning_part), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        }
    }
}

TEST_F(AppServicesTest, RefusalNeverRepeatsTheAddress) {
    services_.open_url("https://player:secret-token@example.org/");
    services_.open_url("ftp://player:secret-token@example.org/");
    ASSERT_EQ(recorder_.lines().size(), 2u);
    for (const LogLine& line : recorder_.lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos);
}

TEST_F(AppServicesTest, AddressTheSystemCannotOpenIsNotCountedAsOpened) {
    opener_result_ = false;
    EXPECT_FALSE(services_.open_url("https://example.org/privacy"));
    EXPECT_EQ(handed_on_.size(), 1u);
    EXPECT_TRUE(services_.opened_urls().empty());
    ASSERT_EQ(recorder_.lines().size(), 1u);
    EXPECT_EQ(recorder_.lines()[0].level, LogLevel::warning);
}

TEST_F(AppServicesTest, QuitIsRequestedOnce) {
    EXPECT_FALSE(services_.quit_requested());
    services_.quit();
    EXPECT_TRUE(services_.quit_requested());
    services_.quit();
    EXPECT_TRUE(services_.quit_requested());
}

TEST_F(AppServicesTest, IdentifierAndReachability) {
    EXPECT_EQ(services_.application_identifier(), "com.bakery.testbuild");
    EXPECT_TRUE(services_.internet_reachable());
    services_.set_internet_reachable(false);
    EXPECT_FALSE(services_.internet_reachable());
}

TEST(AppServicesPlatform, PlainNames) {
    EXPECT_EQ(AppServices::plain_platform_name("Mac OS X"), "macOS");
    EXPECT_EQ(AppServices::plain_platform_name("Android"), "Android");
    EXPECT_EQ(AppServices::plain_platform_name("Windows"), "Windows");
#ifdef __linux__
    Log log;
    EXPECT_EQ(AppServices(test_build(), log).running_platform(), "Linux");
#endif
}

// --- keeping the screen awake ---

class ScreenAwakeTest : public testing::Test {
protected:
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    void start_video() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    Log log_;
    AppServices services_{test_build(), log_};
};

TEST_F(ScreenAwakeTest, AppliesAtOnceWhileVideoRuns) {
    start_video();
    services_.keep_screen_awake(true);
    EXPECT_TRUE(services_.screen_kept_awake());
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    services_.keep_screen_awake(false);
    EXPECT_FALSE(services_.screen_kept_awake());
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

TEST_F(ScreenAwakeTest, IsRecordedBeforeVideoAndAppliedWhenItStarts) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    services_.keep_screen_awake(false);
    EXPECT_FALSE(services_.screen_kept_awake());

    start_video();  // starting video turns the screen saver off by itself
    services_.apply_screen_state();
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

}  // namespace
}  // namespace bakery
