// The main menu's panels, the back key, the privacy panel and the links behind the grown-ups' check.

#include <gtest/gtest.h>

#include "ads/AdMobDef.h"
#include "ads_world.h"
#include "shell/MainMenuButtons.h"

namespace bakery::testing {
namespace {

// The tests load a small menu whose panels all start inactive, send it key presses or named
// messages, and look at which panels are active afterwards. What opens depends on the saved
// numbers "privacy" and "rateus", so a test that needs them sets them before start(). The links
// take a longer path: a message opens the grown-ups' check, and the address is opened only once
// that is passed. The last two tests use the check without the menu, in a world of their own.
const char* kMenu = R"([
    {"name": "Ads", "components": [{"type": "AdsIdsDef", "moreGames": "https://more.example/dev",
      "ratesusAndroid": "https://rate.example/app", "privacypolicy": "https://privacy.example/doc"}, {"type": "AdMobDef"}]},
    {"name": "Menu", "components": [{"type": "MainMenuScript"},
      {"type": "MainMenuButtons", "ExistPanel": {"ref": "exit"}, "RateUs": {"ref": "rate"}, "GDPRPanel": {"ref": "gdpr"}}]},
    {"id": "exit", "name": "ExitPanel", "active": false},
    {"id": "rate", "name": "RatePanel", "active": false},
    {"id": "gdpr", "name": "ConsentPanel", "active": false},
    {"id": "policy", "name": "PolicyPanel", "active": false, "components": [
      {"type": "PrivacyPolicy_Vendrel", "Set_01": {"ref": "set1"}, "Set_02": {"ref": "set2"}}],
     "children": [{"id": "set1", "name": "NotAccepted", "active": false}, {"id": "set2", "name": "Accepted", "active": false}]}])";

class MenuPanels : public ::testing::Test {
protected:
    void start() {
        w.scene(kMenu, "menu");
        w.tw.frames(1);
    }
    // The first object of that name decides. A name that matches nothing reads as closed, so the
    // names used in the tests have to agree with the scene's.
    bool open(const char* name) {
        for (Object* o : w.tw.world().objects())
            if (o->name() == name) return o->active();
        return false;
    }
    // One whole press: the key is released as well, so that the next call counts as a new press.
    // The frames after it let the menu act on the key.
    void back() {
        w.tw.engine().input().feed_key_down(Key::escape);
        w.tw.engine().input().feed_key_up(Key::escape);
        w.tw.frames(2);
    }
    AdsWorld w;
};

TEST_F(MenuPanels, TheConsentPanelShowsUntilClosedOnce) {
    start();
    EXPECT_TRUE(open("ConsentPanel"));
    w.tw.world().send_message(w.tw.get("Menu"), "CloseGDPRPanel");
    EXPECT_FALSE(open("ConsentPanel"));
    EXPECT_EQ(w.settings().get_int("privacy"), 1);
    // The same scene again, with new objects: only the saved "privacy" value can keep the panel
    // closed this time.
    w.tw.world().load_scene_now("menu");
    w.tw.frames(1);
    EXPECT_FALSE(open("ConsentPanel"));
}

TEST_F(MenuPanels, TheBackKeyOpensAndClosesTheRatingPanel) {
    // Consent counts as given, so that the consent panel does not take the first press.
    w.settings().set_int("privacy", 1);
    start();
    struct Step {
        bool rate, exit;
    };
    // The third step shows that closing leaves the menu ready to open the panel again. The exit
    // panel stays shut throughout, since "rateus" is not set.
    for (Step s : {Step{true, false}, Step{false, false}, Step{true, false}}) {
        back();
        EXPECT_EQ(open("RatePanel"), s.rate);
        EXPECT_EQ(open("ExitPanel"), s.exit);
    }
}

TEST_F(MenuPanels, WithTheConsentPanelOpenTheFirstBackKeyChangesNothing) {
    start();
    back();
    EXPECT_TRUE(open("ConsentPanel"));
    EXPECT_FALSE(open("RatePanel"));
    // The second press gets through and opens the rating panel, with the consent panel still open.
    back();
    EXPECT_TRUE(open("ConsentPanel"));
    EXPECT_TRUE(open("RatePanel"));
}

TEST_F(MenuPanels, RateusMakesTheBackKeyOpenTheExitPanel) {
    w.settings().set_int("privacy", 1);
    w.settings().set_int("rateus", 1);
    start();
    back();
    EXPECT_TRUE(open("ExitPanel"));
    EXPECT_FALSE(open("RatePanel"));
}

TEST_F(MenuPanels, ThePolicyPanelShowsItsSetAndHidesTheBannerWhileOpen) {
    w.settings().set_int("privacy", 1);
    start();
    // Time for the banner to load: it has to be on the screen before the panel can be seen to hide
    // it.
    w.tw.seconds(0.6);
    ASSERT_TRUE(AdMobDef::bannerView);
    // Takes a new dump at each call, because a dump kept from earlier would not follow the banner.
    auto showing = [&] { return w.ads->dump()["network_a"]["banners"].back()["showing"].get<bool>(); };
    EXPECT_TRUE(showing());
    AdMobDef::_instance->HideBanner();  // hidden before the panel opens: closing it shows the banner
    Object* panel = nullptr;
    for (Object* o : w.tw.world().objects())
        if (o->name() == "PolicyPanel") panel = o;
    panel->set_active(true);
    EXPECT_TRUE(open("NotAccepted"));
    EXPECT_FALSE(open("Accepted"));
    EXPECT_FALSE(showing());
    panel->set_active(false);
    EXPECT_TRUE(showing());
    // Accepting changes nothing in a panel that is closed; the set is checked again after the next
    // opening.
    w.tw.world().send_message(w.tw.get("Menu"), "privacyButtonAccept");
    panel->set_active(true);
    EXPECT_FALSE(open("NotAccepted"));
    EXPECT_TRUE(open("Accepted"));
    EXPECT_FALSE(showing());
}

struct Link {
    const char* op;
    const char* address;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Link. Without it
// a failure would print the raw bytes of the two pointers.
void PrintTo(const Link& l, std::ostream* os) { *os << l.op; }

// MenuPanels already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MenuLinks : public MenuPanels, public ::testing::WithParamInterface<Link> {};

TEST_P(MenuLinks, EveryLinkWaitsForTheGrownUpsCheck) {
    w.settings().set_int("privacy", 1);
    start();
    w.tw.world().send_message(w.tw.get("Menu"), GetParam().op);
    EXPECT_TRUE(w.services().opened_urls().empty());
    ASSERT_TRUE(w.gate().is_open());
    w.pass_gate();
    EXPECT_FALSE(w.gate().is_open());
    // The whole list is compared, so an address opened twice would fail too.
    EXPECT_EQ(w.services().opened_urls(), std::vector<std::string>{GetParam().address});
}

// The first three addresses are fields of the scene above, the last two are not. The message names
// also become the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuLinks,
    ::testing::Values(Link{"MoreGames", "https://more.example/dev"}, Link{"RateUsLink", "https://rate.example/app"},
                      Link{"PrivacyPolicyLink", "https://privacy.example/doc"},
                      Link{"RateUs", "https://play.google.com/store/apps/details?id=com.bakery.test"},
                      Link{"PrivacyLink", "https://bakery.example.org/privacy-policy.html"}),
    [](const auto& info) { return std::string(info.param.op); });

TEST(ParentalGate, SwitchedOffEveryAskingPassesAtOnce) {
    AdsWorld w("{}", false);
    w.scene("[]");
    int passed = 0;
    ParentalGate::ask(w.tw.engine(), [&] { ++passed; });
    // No frame has run since the asking: with the check switched off, the callback is called
    // inside ask() itself.
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(w.gate().is_open());
}

TEST(ParentalGate, ATapOnATestAdLeavesOnlyAfterTheCheck) {
    AdsWorld w(R"({"interstitial": {"latency": 0}})");
    w.scene("[]");
    auto ad = w.ads->network_a().create_interstitial("i");
    int left = 0;
    ad->on(AdEventKind::leaving_application, [&](const AdEvent&) { ++left; });
    ad->load(AdRequest{true});
    // Even with a latency of 0 the answer comes through the queue, so frames have to run before
    // the ad can be shown.
    w.tw.frames(2);
    ad->show();
    w.tw.frames(1);
    w.tw.world().send_message(w.tw.get("TestAdLearnMore"), "LearnMore");
    EXPECT_TRUE(w.gate().is_open());
    EXPECT_TRUE(w.services().opened_urls().empty());
    w.pass_gate();
    EXPECT_EQ(w.services().opened_urls(), std::vector<std::string>{"https://example.com/"});
}

}  // namespace
}  // namespace bakery::testing
