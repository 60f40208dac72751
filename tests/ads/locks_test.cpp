// Rewarded unlocks: the lock overlay with "RewardedVideoCaller" (either network), and the self-contained
// lock with its confirmation popup.

#include <gtest/gtest.h>

#include "ads/AdMobDef.h"
#include "ads_world.h"
#include "platform/services/toast_service.h"
#include "platform/render/ui.h"

namespace bakery::testing {
namespace {

// A bowl scene's locked beater, the "RewardedVideoCaller" object with its two panels, and the controllers.
std::string bowl(bool delete_all = false) {
    // The lock is a child of the beater because the unlock is stored under the parent's name,
    // "ElectricBeater". The panels are referred to by id and start inactive, so a test can see
    // which one was opened. `delete_all` is written in as a bare JSON boolean.
    return std::string(R"([
      {"name": "Ids", "components": [{"type": "AdsIdsDef", "netbId": "game"}, {"type": "AdMobDef"}]},
      {"id": "beater", "name": "ElectricBeater", "components": [{"type": "BoxShape2D"}, {"type": "Button"}],
       "children": [{"name": "ElectricBeaterLock", "components": [{"type": "WatchVideoCaller"}]}]},
      {"name": "RewardedVideoCaller", "components": [{"type": "WatchRewardVideo", "DeleteAllPlayerPrefabs": )") +
           (delete_all ? "true" : "false") + R"(, "videosure": {"ref": "sure"}, "novideo": {"ref": "none"}}]},
      {"id": "sure", "name": "VideoSure", "active": false},
      {"id": "none", "name": "NoVideo", "active": false}])";
}

// Plays a child's visit to the bowl scene: start() loads it, tap_lock_and_accept() goes from the
// lock to the video, and answer() ends the video. Derived fixtures pass other ad settings to
// choose which network can supply one.
class Unlocks : public ::testing::Test {
protected:
    explicit Unlocks(const char* ads = R"({"rewarded": {"latency": 0.2}, "placement_rewarded": {"latency": 0.2}})") : w(ads) {}
    void start() {
        w.tw.add_objects_scene("bowl", bowl());
        ASSERT_TRUE(w.tw.load("bowl"));
        w.tw.frames(1);
    }
    // Skips objects already being destroyed, so a lock counts as gone from the moment its unlock
    // removes it. Inactive objects are still found, which the panel checks need.
    Object* named(const char* name) {
        for (Object* o : w.tw.world().objects())
            if (o->name() == name && !o->destroying()) return o;
        return nullptr;
    }
    // The lock works by switching off its parent's Button, so the enabled state tells whether the
    // beater can be used. The beater itself must be in the scene.
    bool usable() { return named("ElectricBeater")->get_component<Button>()->enabled(); }
    // The tap records the lock and opens the "are you sure" panel; ConformVideo is the acceptance
    // that asks for a video. If none is ready the panel "NoVideo" opens instead, so callers check
    // what is showing.
    void tap_lock_and_accept() {
        w.tw.world().send_message(*named("ElectricBeaterLock"), "RewardedVideoAdCaller");
        ASSERT_TRUE(named("VideoSure")->active());
        w.tw.world().send_message(*named("RewardedVideoCaller"), "ConformVideo");
    }
    void answer(AdViewer viewer) {
        ASSERT_TRUE(w.ads->showing_full_screen());
        w.ads->answer(viewer);
        // Waits for the ad to leave the screen, then gives two more frames for the result to reach
        // the lock and for the object to be removed.
        w.frames_until([&] { return !w.ads->showing_full_screen(); });
        w.tw.frames(2);
    }
    AdsWorld w;
};

TEST_F(Unlocks, AWatchedNetworkAVideoUnlocksTheBeaterForGood) {
    start();
    EXPECT_FALSE(usable());
    w.tw.seconds(2.5);  // the controller's rewarded video is in
    ASSERT_TRUE(AdMobDef::_instance->HasRewardedAvaiable());
    tap_lock_and_accept();
    // The tapped lock's own name is kept in the settings, since the reward arrives later and has
    // to find the lock it belongs to.
    EXPECT_EQ(w.settings().get_text("ObjectToFind"), "ElectricBeaterLock");
    EXPECT_EQ(w.ads->full_screen()->network, "A");  // A first, though B is ready too
    answer(AdViewer::watch);
    // The lasting unlock is kept under the beater's name, not the lock's.
    EXPECT_EQ(w.settings().get_int("ElectricBeater"), 1);
    EXPECT_EQ(named("ElectricBeaterLock"), nullptr);
    EXPECT_TRUE(usable());
    // The next visit: unlocked from its first frame.
    w.tw.world().load_scene_now("bowl");
    w.tw.frames(1);
    EXPECT_EQ(named("ElectricBeaterLock"), nullptr);
    EXPECT_TRUE(usable());
}

TEST_F(Unlocks, ASkippedVideoLeavesTheBeaterLocked) {
    start();
    w.tw.seconds(2.5);
    tap_lock_and_accept();
    answer(AdViewer::skip);
    // An absent setting reads as 0, the same as never unlocked.
    EXPECT_EQ(w.settings().get_int("ElectricBeater"), 0);
    EXPECT_NE(named("ElectricBeaterLock"), nullptr);
    EXPECT_FALSE(usable());
}

// Network A's rewarded video never fills here, so the caller has to fall through to network B.
class UnlocksByNetworkB : public Unlocks {
protected:
    UnlocksByNetworkB() : Unlocks(R"({"rewarded": {"fill": false}, "placement_rewarded": {"latency": 0.2}})") {}
};

TEST_F(UnlocksByNetworkB, AFinishedVideoUnlocksAndASkippedOneSaysSo) {
    start();
    w.tw.seconds(1.0);
    // Network B starts loading its "rewardedVideo" placement when first asked about.
    tap_lock_and_accept();
    EXPECT_TRUE(named("NoVideo")->active());
    // The placement takes 0.2 seconds to load, so 0.3 is enough for the video the first tap asked
    // for.
    w.tw.seconds(0.3);
    // Closed by hand, as a child would, before the second try.
    named("NoVideo")->set_active(false);
    tap_lock_and_accept();
    ASSERT_TRUE(w.ads->showing_full_screen());
    EXPECT_EQ(w.ads->full_screen()->network, "B");
    answer(AdViewer::skip);
    EXPECT_TRUE(w.tw.log().contains("The ad was skipped before reaching the end."));
    EXPECT_FALSE(usable());
    // Again leaves time for a 0.2 second load before the next tap.
    w.tw.seconds(0.3);
    tap_lock_and_accept();
    answer(AdViewer::watch);
    EXPECT_EQ(w.settings().get_int("ElectricBeater"), 1);
    EXPECT_TRUE(usable());
}

// The connection is checked at the tap itself: the scene started online, yet the tap goes straight
// to "NoVideo" without the question.
TEST_F(Unlocks, OfflineTheTapShowsNoVideo) {
    start();
    w.offline();
    w.tw.world().send_message(*named("ElectricBeaterLock"), "RewardedVideoAdCaller");
    EXPECT_TRUE(named("NoVideo")->active());
    EXPECT_FALSE(named("VideoSure")->active());
}

TEST_F(Unlocks, WithoutTheCallerATapChangesNothing) {
    start();
    w.settings().set_text("ObjectToFind", "Earlier");
    // With its object inactive the caller does not take the tap, so the earlier lock's name must
    // stay as it was.
    named("RewardedVideoCaller")->set_active(false);
    w.tw.world().send_message(*named("ElectricBeaterLock"), "RewardedVideoAdCaller");
    EXPECT_EQ(w.settings().get_text("ObjectToFind"), "Earlier");
}

TEST_F(Unlocks, TheResetSwitchRelocksEverything) {
    // Stored before the scene loads, so the lock sees itself as open when it is created, and only
    // afterwards does the reset erase the setting.
    w.settings().set_int("ElectricBeater", 1);
    w.tw.add_objects_scene("bowl", bowl(true));
    ASSERT_TRUE(w.tw.load("bowl"));  // unlocked at creation, then every setting erased at setup
    w.tw.frames(1);
    EXPECT_FALSE(w.settings().has_key("ElectricBeater"));
    // The second load finds no stored unlock, so the lock stays and the beater is unusable again.
    w.tw.world().load_scene_now("bowl");
    w.tw.frames(1);
    EXPECT_NE(named("ElectricBeaterLock"), nullptr);
    EXPECT_FALSE(usable());
}

// The self-contained lock: two locked toppings sharing one popup, in a decoration scene.
const char* kToppings = R"([
  {"name": "Manager", "components": [{"type": "QuillonAds", "AndroidRewardedID": "r2", "NetbAndroidID": "game"}, {"type": "AdsManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
    {"id": "lock1", "name": "SprinklesLock", "components": [{"type": "UiRect"}, {"type": "UiImage"}, {"type": "Button"},
      {"type": "Quillon_Rewarded_Canvas", "rew_confirmation_popup": {"ref": "popup"}}]},
    {"id": "lock2", "name": "CherryLock", "components": [{"type": "UiRect"}, {"type": "UiImage"}, {"type": "Button"},
      {"type": "Quillon_Rewarded_Canvas", "rew_confirmation_popup": {"ref": "popup"}}]},
    {"id": "popup", "name": "RewardPopup", "active": false, "components": [{"type": "ObjectRef"}]}]}])";

// The same helpers on the toppings scene. Network A fills after 0.5 seconds and network B's
// placement never does, so the moment the locks light up depends on A alone. start() hides the
// base version, which would load the bowl.
class RewardedLock : public Unlocks {
protected:
    RewardedLock() : Unlocks(R"({"rewarded": {"latency": 0.5}, "placement_rewarded": {"fill": false}})") {}
    void start() {
        w.tw.add_objects_scene("toppings", kToppings);
        ASSERT_TRUE(w.tw.load("toppings"));
        w.tw.frames(1);
    }
    Component& lock(const char* name) { return *named(name)->get_component("Quillon_Rewarded_Canvas"); }
};

// Follows the lock through its states: dimmed and not pressable while no video is ready, lit once
// one is, and gone after the reward.
TEST_F(RewardedLock, DimmedUntilAVideoIsReadyThenOneRewardOpensEveryLockForGood) {
    start();
    auto* button = named("SprinklesLock")->get_component<Button>();
    auto* image = named("SprinklesLock")->get_component<UiImage>();
    w.tw.frames(2);
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
    w.tw.world().send_message(*named("SprinklesLock"), "SHOW_REW_CONF_POPUP");
    EXPECT_FALSE(named("RewardPopup")->active());  // nothing to show yet; the lock is still recorded
    w.tw.seconds(1.6);  // initialised after 1 s, loaded 0.5 s later
    EXPECT_TRUE(button->interactable);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    // Both locks are pressed before the one video is accepted; the shared popup simply stays open
    // for the second press.
    w.tw.world().send_message(*named("CherryLock"), "SHOW_REW_CONF_POPUP");
    w.tw.world().send_message(*named("SprinklesLock"), "SHOW_REW_CONF_POPUP");
    ASSERT_TRUE(named("RewardPopup")->active());
    EXPECT_EQ(named("RewardPopup")->get_component("ObjectRef") != nullptr, true);
    // Accepting closes the popup and starts the video, which answer() below then finishes.
    w.tw.world().send_message(*named("RewardPopup"), "CAll_AD");
    EXPECT_FALSE(named("RewardPopup")->active());
    answer(AdViewer::watch);
    // The shared video's one reward reaches every lock of the screen.
    EXPECT_EQ(named("SprinklesLock"), nullptr);
    EXPECT_EQ(named("CherryLock"), nullptr);
    // These locks have no item as parent in the scene, and each unlock is stored under the lock's
    // own name.
    EXPECT_EQ(w.settings().get_int("SprinklesLock"), 1);
    EXPECT_EQ(w.settings().get_int("CherryLock"), 1);
    // A fresh load builds the locks again from the scene, so their absence now can only come from
    // the stored settings.
    w.tw.world().load_scene_now("toppings");
    w.tw.frames(2);
    EXPECT_EQ(named("SprinklesLock"), nullptr);
    // Covers every request made during the test, including loads that were never shown.
    for (const auto& r : w.ads->requests()) EXPECT_TRUE(r.child_directed) << r.kind;
}


// Stands in for the device's toasts and keeps each message in order, so a test can compare the
// whole list.
class RecordingToasts : public ToastService {
public:
    void show_short_toast(const std::string& message) override { shown.push_back(message); }
    std::vector<std::string> shown;
};

// The test panel's network B video watched to its end: the short toast through the device's toasts, and
// the log line that is all a desktop shows.
TEST(AdTestPanel, AWatchedNetworkBVideoShowsItsToast) {
    // The viewer is set to "watch" in the ad settings, so the video finishes by itself and the
    // test never calls answer().
    AdsWorld w(R"({"placement_rewarded": {"latency": 0.1, "viewer": "watch"}})");
    RecordingToasts toasts;
    w.services().set_toasts(&toasts);
    w.scene(R"([{"name": "Ids", "components": [{"type": "AdsIdsDef", "netbId": "game"}]},
                {"name": "Panel", "components": [{"type": "test"}]}])");
    w.tw.frames(1);
    w.tw.world().send_message(w.tw.get("Panel"), "netbReard");  // not ready yet: it starts loading
    w.tw.seconds(0.3);
    w.tw.world().send_message(w.tw.get("Panel"), "netbReard");
    ASSERT_TRUE(w.ads->showing_full_screen());
    w.frames_until([&] { return !w.ads->showing_full_screen(); });
    w.tw.frames(2);
    // Comparing the whole list also proves that the toast was shown exactly once.
    EXPECT_EQ(toasts.shown, std::vector<std::string>{"Rewarded Ad Showed Give Reward"});
    EXPECT_TRUE(w.tw.log().contains("Rewarded Ad Showed Give Reward"));
    // `toasts` was declared after `w` and is destroyed first, so the services must let go of it
    // here.
    w.services().set_toasts(nullptr);
}

}  // namespace
}  // namespace bakery::testing
