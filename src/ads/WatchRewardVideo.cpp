/*
 * Drives the rewarded video dialogue: ShowRewardedAd opens a panel according to the connection,
 * and ConformVideo then picks a network and plays the video. Only network B's result returns
 * through HandleShowResult, which finds the waiting lock by its stored name and messages it.
 * Paused_Fun is separate: it opens pause objects and moves the main camera to the panel. Setup
 * publishes this scene's pause button and canvas name in class-wide fields.
 */
#include "ads/WatchRewardVideo.h"

#include "ads/AdMobDef.h"
#include "ads/ad_access.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/storage/settings.h"

namespace bakery {

BAKERY_CLASS(WatchRewardVideo)

Vec3 WatchRewardVideo::initialCamerPosition{};
std::string WatchRewardVideo::nameOfCanvas;
Ref<Object> WatchRewardVideo::pause;
bool WatchRewardVideo::ForMainMenuAdsData = true;

namespace {
constexpr const char* kPlacement = "rewardedVideo";
}

void WatchRewardVideo::describe(ClassBuilder<WatchRewardVideo>& c) {
    c.finds({"RewardedVideoCaller"});
    c.field("DeleteAllPlayerPrefabs", &WatchRewardVideo::DeleteAllPlayerPrefabs);
    c.field("videosure", &WatchRewardVideo::videosure);
    c.field("novideo", &WatchRewardVideo::novideo);
    c.field("nonet", &WatchRewardVideo::nonet);
    c.field("positionOfPanel", &WatchRewardVideo::positionOfPanel);
    c.field("canvasName", &WatchRewardVideo::canvasName);
    c.field("pausebtn", &WatchRewardVideo::pausebtn);
    c.op("ShowRewardedAd", &WatchRewardVideo::ShowRewardedAd);
    c.op("ConformVideo", &WatchRewardVideo::ConformVideo);
    c.op("Paused_Fun", &WatchRewardVideo::Paused_Fun);
    c.class_field("initialCamerPosition", &WatchRewardVideo::initialCamerPosition);
    c.class_field("nameOfCanvas", &WatchRewardVideo::nameOfCanvas);
    c.class_field("pause", &WatchRewardVideo::pause);
    c.class_field("ForMainMenuAdsData", &WatchRewardVideo::ForMainMenuAdsData);
}

void WatchRewardVideo::setup() {
    pause = pausebtn;
    nameOfCanvas = canvasName;
    // Erases all the stored settings, not just the ad keys, each time setup runs with the flag on.
    if (DeleteAllPlayerPrefabs) stored_settings(*this).delete_all();
}

void WatchRewardVideo::ShowRewardedAd() {
    if (network_connected(*this))
        videosure->set_active(true);
    else
        novideo->set_active(true);
}

// Checks the connection again, since it may have dropped while the confirmation panel was open.
void WatchRewardVideo::ConformVideo() {
    try {
        if (!network_connected(*this)) {
            novideo->set_active(true);
            return;
        }
        AdMobDef& admob = *AdMobDef::_instance;
        if (admob.HasRewardedAvaiable()) {
            admob.ShowRewardedAds();
            return;
        }
        // Network A had nothing loaded; request a video for a later attempt while network B is
        // tried for this one.
        admob.RequestRewardBasedVideo();
        AdNetworkB& b = network_b(*this);
        if (b.is_ready(kPlacement)) {
            // The result can arrive after this object is gone, so the callback holds a Ref and
            // does nothing when it no longer resolves.
            Ref<WatchRewardVideo> self(this);
            b.show(kPlacement, [self](ShowResult r) {
                if (WatchRewardVideo* me = self.get()) me->HandleShowResult(r);
            });
        } else {
            novideo->set_active(true);
        }
    } catch (const std::exception&) {
        engine().log().log("AD NOT AVAILABLE");
    }
}

void WatchRewardVideo::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: engine().log().error("The ad failed to be shown."); break;
        case ShowResult::Skipped: engine().log().log("The ad was skipped before reaching the end."); break;
        case ShowResult::Finished:
            // The lock's name is read when the result arrives, not when the video starts. If no
            // object has that name, no message is sent. Failed and skipped videos only log, so
            // neither unlocks anything.
            if (Object* lock = find(stored_settings(*this).get_text("ObjectToFind"))) send_message(*lock, "VideoWatched");
            break;
    }
}

void WatchRewardVideo::Paused_Fun() {
    engine().log().log("Paused Fun Activate");
    engine().log().log("move PausePopUp");
    if (Object* caller = find("RewardedVideoCaller"))
        if (Object* child = caller->child(2)) child->set_active(true);
    if (Object* child = object().child(2)) child->set_active(true);
    Camera* camera = Camera::main(engine());
    // Must come before set_position below, or the saved value would be the panel's position
    // instead of where the camera stood. With no main camera, the saved position stays as it was,
    // but the pause setting is still written.
    if (camera) initialCamerPosition = camera->object().position();
    stored_settings(*this).set_int("pause", 1);
    if (camera) camera->object().set_position(positionOfPanel);
}

}  // namespace bakery
