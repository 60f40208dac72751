/*
 * Drives network A's ads and turns their events into log lines and a reward message. A request
 * method puts the ad object in a class-wide pointer, attaches this controller's handlers and then
 * loads it, using the identifiers that `AdsIdsDef` publishes, so that object has to be created
 * before the first request. The banner and the interstitial are built anew for each request and
 * get fresh handlers each time. The rewarded video is one object that the network shares, so each
 * controller attaches to it once and detaches when destroyed.
 */
#include "ads/AdMobDef.h"

#include <cmath>
#include <sstream>

#include "ads/AdsIdsDef.h"
#include "ads/ad_failure.h"
#include "ads/ad_access.h"
#include "platform/core/engine.h"
#include "platform/storage/settings.h"

namespace bakery {

BAKERY_CLASS(AdMobDef)

std::shared_ptr<BannerView> AdMobDef::bannerView;
std::shared_ptr<InterstitialAd> AdMobDef::interstitial;
std::shared_ptr<RewardedVideoAd> AdMobDef::rewardBasedVideo;
Ref<AdMobDef> AdMobDef::_instance;

namespace {
AdRequest child_directed_request() { return AdRequestBuilder().tag_for_child_directed_treatment(true).build(); }
}  // namespace

// The default stream format drops trailing zeros, and 15 significant digits hide binary rounding:
// 0.1 prints as 0.1, where 17 digits would give 0.10000000000000001. From 1e15 upwards the stream
// switches to exponent form, so 1e15 prints as 1e+15.
std::string plain_amount(double amount) {
    std::ostringstream out;
    out.precision(15);
    out << amount;
    return out.str();
}

void AdMobDef::describe(ClassBuilder<AdMobDef>& c) {
    // `setup` schedules this operation by the same string, so the two must change together.
    c.op("Requeste_Star", &AdMobDef::Requeste_Star);
    c.op("RequestRewardBasedVideo", &AdMobDef::RequestRewardBasedVideo);
    c.op("ShowRewardedAds", &AdMobDef::ShowRewardedAds);
    c.op("RequestInterstitial", &AdMobDef::RequestInterstitial);
    c.op("ShowInterstialAd", &AdMobDef::ShowInterstialAd);
    c.op("RequestBanner", &AdMobDef::RequestBanner);
    c.op("DestoryBanner", &AdMobDef::DestoryBanner);
    c.op("HideBanner", &AdMobDef::HideBanner);
    c.op("ShowBanner", &AdMobDef::ShowBanner);
    c.class_field("_instance", &AdMobDef::_instance);
}

// Subscribes a member function to one event of an ad object. The callback holds a `Ref` instead of
// a bare `this` and drops the event when the `Ref` yields null, because an ad object can go on
// reporting after its controller has gone.
template <class Source>
void AdMobDef::attach(Source& source, AdEventKind kind, void (AdMobDef::*handler)(const AdEvent&)) {
    Ref<AdMobDef> self(this);
    int id = source.on(kind, [self, handler](const AdEvent& e) {
        if (AdMobDef* me = self.get()) (me->*handler)(e);
    });
    // Both sides are cast to the common base because `Source` differs between callers. Only ids
    // taken on the shared video are kept for `on_destroyed`, which means `rewardBasedVideo` must
    // already be set when its handlers are attached.
    if (static_cast<AdEventSource*>(&source) == static_cast<AdEventSource*>(rewardBasedVideo.get()))
        rewarded_handler_ids_.push_back(id);
}

// The latest controller to start becomes the one that other classes reach. The initialisation
// callback is empty, so the first requests wait on the delay and not on the network's answer.
void AdMobDef::setup() {
    _instance = Ref<AdMobDef>(this);
    network_a(*this).initialize([](const InitStatus&) {});
    invoke("Requeste_Star", 2.0);
}

void AdMobDef::on_destroyed() {
    // The shared video outlives this controller: its handlers go with it.
    if (rewardBasedVideo)
        for (int id : rewarded_handler_ids_) rewardBasedVideo->off(id);
    rewarded_handler_ids_.clear();
}

void AdMobDef::Requeste_Star() {
    RequestRewardBasedVideo();
    RequestInterstitial();
}

void AdMobDef::RequestRewardBasedVideo() {
    // Assigned before the handlers go on, since `attach` compares its source with this pointer to
    // decide which ids to keep.
    rewardBasedVideo = network_a(*this).rewarded_video();
    guarded(*this, "RequestRewardBasedVideo", [&] {
        if (!rewarded_handlers_attached_) {
            // Set before attaching, so a failure part way through is not followed by a second full
            // set at the next request. Doubled handlers would send the reward message twice for
            // one video.
            rewarded_handlers_attached_ = true;
            RewardedVideoAd& v = *rewardBasedVideo;
            attach(v, AdEventKind::loaded, &AdMobDef::HandleRewardBasedVideoLoaded);
            attach(v, AdEventKind::failed_to_load, &AdMobDef::HandleRewardBasedVideoFailedToLoad);
            attach(v, AdEventKind::opening, &AdMobDef::HandleRewardBasedVideoOpened);
            attach(v, AdEventKind::started, &AdMobDef::HandleRewardBasedVideoStarted);
            attach(v, AdEventKind::rewarded, &AdMobDef::HandleRewardBasedVideoRewarded);
            attach(v, AdEventKind::closed, &AdMobDef::HandleRewardBasedVideoClosed);
            attach(v, AdEventKind::leaving_application, &AdMobDef::HandleRewardBasedVideoLeftApplication);
        }
        rewardBasedVideo->load(child_directed_request(), AdsIdsDef::admobReward);
    });
}

void AdMobDef::ShowRewardedAds() {
    if (rewardBasedVideo) rewardBasedVideo->show();
}

bool AdMobDef::HasRewardedAvaiable() { return rewardBasedVideo && rewardBasedVideo->is_loaded(); }

// Replaces the shared interstitial whether or not the earlier one was loaded or shown, so callers
// show first and request afterwards. Until the new one has loaded, `HasAdmobInterstialAvaible`
// returns false.
void AdMobDef::RequestInterstitial() {
    guarded(*this, "RequestInterstitial", [&] {
        interstitial = network_a(*this).create_interstitial(AdsIdsDef::admobInter);
        InterstitialAd& i = *interstitial;
        attach(i, AdEventKind::loaded, &AdMobDef::HandleOnAdLoadedIntersital);
        attach(i, AdEventKind::failed_to_load, &AdMobDef::HandleOnAdFailedToLoadIntersital);
        attach(i, AdEventKind::opening, &AdMobDef::HandleOnAdOpenedIntersital);
        attach(i, AdEventKind::closed, &AdMobDef::HandleOnAdClosedIntersital);
        attach(i, AdEventKind::leaving_application, &AdMobDef::HandleOnAdLeavingApplicationIntersital);
        // Loading comes last so that the handlers are in place for any event the load raises.
        i.load(child_directed_request());
    });
}

void AdMobDef::ShowInterstialAd() {
    if (interstitial && interstitial->is_loaded()) interstitial->show();
}

bool AdMobDef::HasAdmobInterstialAvaible() { return interstitial && interstitial->is_loaded(); }

void AdMobDef::RequestBanner() {
    guarded(*this, "RequestBanner", [&] {
        // Each visit to the main menu asks again: the earlier view goes first, so that no banner is left on
        // the screen where nothing can reach it.
        if (bannerView) {
            bannerView->destroy();
            bannerView.reset();
        }
        // The identifier and position are read at each request, so a banner follows the values
        // held by `AdsIdsDef` at that moment.
        bannerView = network_a(*this).create_banner(AdsIdsDef::admobBan, BannerSize::smart,
                                                                      ad_position_from(AdsIdsDef::_adsposition));
        BannerView& b = *bannerView;
        attach(b, AdEventKind::loaded, &AdMobDef::HandleOnAdLoaded);
        attach(b, AdEventKind::failed_to_load, &AdMobDef::HandleOnAdFailedToLoad);
        attach(b, AdEventKind::opening, &AdMobDef::HandleOnAdOpened);
        attach(b, AdEventKind::closed, &AdMobDef::HandleOnAdClosed);
        attach(b, AdEventKind::leaving_application, &AdMobDef::HandleOnAdLeavingApplication);
        b.load(child_directed_request());
    });
}

void AdMobDef::DestoryBanner() {
    guarded(*this, "DestoryBanner", [&] {
        if (!bannerView) return;
        bannerView->destroy();
        // Clearing the pointer makes a second call do nothing and keeps `HideBanner` and
        // `ShowBanner` from reaching a destroyed view.
        bannerView.reset();
    });
}

// Keeps the view, so `ShowBanner` can bring it back without a new request; after `DestoryBanner`
// only `RequestBanner` can.
void AdMobDef::HideBanner() {
    if (bannerView) bannerView->hide();
}

void AdMobDef::ShowBanner() {
    guarded(*this, "ShowBanner", [&] {
        if (bannerView) bannerView->show();
    });
}

void AdMobDef::HandleOnAdLoaded(const AdEvent&) { engine().log().log("HandleAdLoaded event received"); }
void AdMobDef::HandleOnAdFailedToLoad(const AdEvent& e) {
    engine().log().log("HandleFailedToReceiveAd event received with message: " + e.message);
}
void AdMobDef::HandleOnAdOpened(const AdEvent&) { engine().log().log("HandleAdOpened event received"); }
void AdMobDef::HandleOnAdClosed(const AdEvent&) { engine().log().log("HandleAdClosed event received"); }
void AdMobDef::HandleOnAdLeavingApplication(const AdEvent&) { engine().log().log("HandleAdLeavingApplication event received"); }
// The interstitial handlers forward to the banner's, so both write the same text and a log line
// does not tell which of the two raised it.
void AdMobDef::HandleOnAdLoadedIntersital(const AdEvent& e) { HandleOnAdLoaded(e); }
void AdMobDef::HandleOnAdFailedToLoadIntersital(const AdEvent& e) { HandleOnAdFailedToLoad(e); }
void AdMobDef::HandleOnAdOpenedIntersital(const AdEvent& e) { HandleOnAdOpened(e); }
void AdMobDef::HandleOnAdClosedIntersital(const AdEvent& e) { HandleOnAdClosed(e); }
void AdMobDef::HandleOnAdLeavingApplicationIntersital(const AdEvent& e) { HandleOnAdLeavingApplication(e); }

void AdMobDef::HandleRewardBasedVideoLoaded(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoLoaded event received");
}
void AdMobDef::HandleRewardBasedVideoFailedToLoad(const AdEvent& e) {
    guarded(*this, "HandleRewardBasedVideoFailedToLoad", [&] {
        engine().log().log("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
    });
}
void AdMobDef::HandleRewardBasedVideoOpened(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoOpened event received");
}
void AdMobDef::HandleRewardBasedVideoStarted(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoStarted event received");
}
void AdMobDef::HandleRewardBasedVideoClosed(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoClosed event received");
}
// Delivers the reward to whichever object the stored name points to when the event arrives, not
// when the video was requested. The log line comes after the message, so it appears only once
// `send_message` has returned; an amount of 10.0 and type "coins" end it with "10 coins".
void AdMobDef::HandleRewardBasedVideoRewarded(const AdEvent& e) {
    guarded(*this, "HandleRewardBasedVideoRewarded", [&] {
        Settings* settings = engine().settings();
        // Without a settings store the name is empty, and the lookup below goes ahead with it.
        std::string name = settings ? settings->get_text("ObjectToFind") : std::string();
        Object* target = find(name);
        // The throw skips both the message and the log line, and the error carries the name that
        // was looked up.
        if (!target) throw MissingReferenceError("no active object named \"" + name + "\" to reward");
        send_message(*target, "VideoWatched");
        engine().log().log("HandleRewardBasedVideoRewarded event received for " + plain_amount(e.reward_amount) + " " +
                           e.reward_type);
    });
}
void AdMobDef::HandleRewardBasedVideoLeftApplication(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace bakery
