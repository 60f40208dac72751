/*
 * Runs interstitials, banners and rewarded videos of network A from one object that outlives scene
 * loads, with a network B placement as the fallback for an interstitial. on_created settles which
 * object is the instance, and setup then initialises both networks and requests the first
 * interstitial and a hidden banner. Ad events return through attach to the Handle methods, which
 * log them and, after a failed load, may schedule another by method name. The current ads sit in
 * class-wide pointers that each new request overwrites.
 */
#include "ads/AdsManager.h"

#include "ads/AdMobDef.h"
#include "ads/QuillonAds.h"
#include "ads/ad_access.h"
#include "platform/ads/ad_network_b.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(AdsManager)

std::shared_ptr<RewardedVideoAd> AdsManager::rewardBasedVideo;
Ref<AdsManager> AdsManager::instance;
std::shared_ptr<BannerView> AdsManager::bannerView;
std::shared_ptr<InterstitialAd> AdsManager::interstitial;

namespace {
// A children's game never asks for a personalised ad: every request is child-directed.
AdRequest child_directed_request() { return AdRequestBuilder().tag_for_child_directed_treatment(true).build(); }
// Delays handed to invoke: the short one follows a shown interstitial, the longer one a failed
// load.
constexpr double kReloadAfterShow = 1.0;
constexpr double kRetryAfterFailure = 5.0;
}  // namespace

// The strings given to invoke and is_invoking further down are op names from this list, so
// renaming Load_Interstitial or Load_RewardBasedVideo means changing both places.
void AdsManager::describe(ClassBuilder<AdsManager>& c) {
    c.field("placementId", &AdsManager::placementId);
    c.op("Load_Interstitial", &AdsManager::Load_Interstitial);
    c.op("Show_Admob_Interstatial", &AdsManager::Show_Admob_Interstatial);
    c.op("ShowMediationInterstatial", &AdsManager::ShowMediationInterstatial);
    c.op("Banner_Default", &AdsManager::Banner_Default);
    c.op("Banner_Top_Smart", &AdsManager::Banner_Top_Smart);
    c.op("Banner_Bottom_Smart", &AdsManager::Banner_Bottom_Smart);
    c.op("Banner_Top_Left", &AdsManager::Banner_Top_Left);
    c.op("Banner_Top_Right", &AdsManager::Banner_Top_Right);
    c.op("Banner_Top_Center", &AdsManager::Banner_Top_Center);
    c.op("Banner_Bottom_Left", &AdsManager::Banner_Bottom_Left);
    c.op("Banner_Bottom_Center", &AdsManager::Banner_Bottom_Center);
    c.op("Banner_Bottom_Right", &AdsManager::Banner_Bottom_Right);
    c.op("Hide_Banner", &AdsManager::Hide_Banner);
    c.op("Load_RewardBasedVideo", &AdsManager::Load_RewardBasedVideo);
    c.op("Show_Rewarded_Video", &AdsManager::Show_Rewarded_Video);
    c.op("Show_Netb_Video_Ad", &AdsManager::Show_Netb_Video_Ad);
    c.class_field("instance", &AdsManager::instance);
}

// The callback holds a Ref instead of a bare this, because an ad can outlive the behaviour; an
// event that arrives after the behaviour is gone finds null and is dropped. The returned id is
// what off needs to remove the handler.
template <class Source>
int AdsManager::attach(Source& source, AdEventKind kind, void (AdsManager::*handler)(const AdEvent&)) {
    Ref<AdsManager> self(this);
    return source.on(kind, [self, handler](const AdEvent& e) {
        if (AdsManager* me = self.get()) (me->*handler)(e);
    });
}

// The first object wins. A later one destroys itself before it can take over instance or be kept
// across loads, and must return at once because its own object has just been destroyed.
void AdsManager::on_created() {
    if (instance && instance.get() != this) {
        world().destroy_now(object());
        return;
    }
    keep_across_loads();
    instance = Ref<AdsManager>(this);
}

// Both networks are initialised before anything is requested from them. The rewarded video is only
// fetched here, not loaded: its first load and its handlers wait for a call to
// Load_RewardBasedVideo.
void AdsManager::setup() {
    network_a(*this).initialize(QuillonAds::app_id);
    placement_content(*this).set_child_directed(true);  // before the initialisation, as for every request
    placement_content(*this).initialize(QuillonAds::netb_ad_id, false);
    Load_Interstitial();
    rewardBasedVideo = network_a(*this).rewarded_video();
    Banner_Default();
}

// The rewarded video is shared and outlives this object, so its handlers are taken off by id. An
// object that never loaded a video, such as a rejected duplicate, has an empty list and removes
// nothing.
void AdsManager::on_destroyed() {
    if (rewardBasedVideo)
        for (int id : rewarded_handler_ids_) rewardBasedVideo->off(id);
}

// Each call makes a new ad object, so the handlers have to be attached again every time, and
// before load so that an early answer is not missed. Their ids are not kept, since they belong to
// this one ad.
void AdsManager::Load_Interstitial() {
    interstitial = network_a(*this).create_interstitial(QuillonAds::interstatial_id);
    InterstitialAd& i = *interstitial;
    attach(i, AdEventKind::loaded, &AdsManager::HandleOnAdLoaded);
    attach(i, AdEventKind::failed_to_load, &AdsManager::HandleOnAdFailedToLoad);
    attach(i, AdEventKind::opening, &AdsManager::HandleOnAdOpened);
    attach(i, AdEventKind::closed, &AdsManager::HandleOnAdClosed);
    attach(i, AdEventKind::leaving_application, &AdsManager::HandleOnAdLeavingApplication);
    i.load(child_directed_request());
}

void AdsManager::Show_Admob_Interstatial() {
    if (!interstitial || !interstitial->is_loaded()) return;
    interstitial->show();
    invoke("Load_Interstitial", kReloadAfterShow);
}

// Network A goes first; network B's placement is tried only when no interstitial is loaded, for
// example while the reload after a show is still pending.
void AdsManager::ShowMediationInterstatial() {
    if (interstitial && interstitial->is_loaded()) {
        interstitial->show();
        invoke("Load_Interstitial", kReloadAfterShow);
        return;
    }
    Show_Netb_Video_Ad();
}

// Loads a banner and hides it at once, so starting up puts none on screen. The positioned variants
// do not reuse it but create their own.
void AdsManager::Banner_Default() {
    bannerView = network_a(*this).create_banner(QuillonAds::banner_id, BannerSize::standard, AdPosition::TopLeft);
    bannerView->load(child_directed_request());
    bannerView->hide();
}

// The old banner must be hidden before its pointer is overwritten; afterwards Hide_Banner reaches
// only the new one, and the old could stay on screen.
void AdsManager::positioned_banner(BannerSize size, AdPosition position) {
    if (bannerView) bannerView->hide();
    bannerView = network_a(*this).create_banner(QuillonAds::banner_id, size, position);
    bannerView->load(child_directed_request());
}

void AdsManager::Banner_Top_Smart() { positioned_banner(BannerSize::smart, AdPosition::Top); }
void AdsManager::Banner_Bottom_Smart() { positioned_banner(BannerSize::smart, AdPosition::Bottom); }
void AdsManager::Banner_Top_Left() { positioned_banner(BannerSize::standard, AdPosition::TopLeft); }
void AdsManager::Banner_Top_Right() { positioned_banner(BannerSize::standard, AdPosition::TopRight); }
void AdsManager::Banner_Top_Center() { positioned_banner(BannerSize::standard, AdPosition::Top); }
void AdsManager::Banner_Bottom_Left() { positioned_banner(BannerSize::standard, AdPosition::BottomLeft); }
void AdsManager::Banner_Bottom_Center() { positioned_banner(BannerSize::standard, AdPosition::Bottom); }
void AdsManager::Banner_Bottom_Right() { positioned_banner(BannerSize::standard, AdPosition::BottomRight); }

void AdsManager::Hide_Banner() {
    if (bannerView) bannerView->hide();
}

// Every call loads the same shared video again, so the handlers are attached on the first call
// only. Without the flag, a second load would make each event run its handler twice.
void AdsManager::Load_RewardBasedVideo() {
    rewardBasedVideo = network_a(*this).rewarded_video();
    rewardBasedVideo->load(child_directed_request(), QuillonAds::rewarded_id);
    if (rewarded_handlers_attached_) return;
    rewarded_handlers_attached_ = true;
    RewardedVideoAd& v = *rewardBasedVideo;
    // Only the first entry spells out std::pair; the others convert to the type deduced from it,
    // so all handlers must have the same signature. The seven ids are stored for on_destroyed.
    for (auto [kind, handler] : {std::pair{AdEventKind::loaded, &AdsManager::HandleRewardBasedVideoLoaded},
                                 {AdEventKind::failed_to_load, &AdsManager::HandleRewardBasedVideoFailedToLoad},
                                 {AdEventKind::opening, &AdsManager::HandleRewardBasedVideoOpened},
                                 {AdEventKind::started, &AdsManager::HandleRewardBasedVideoStarted},
                                 {AdEventKind::rewarded, &AdsManager::HandleRewardBasedVideoRewarded},
                                 {AdEventKind::closed, &AdsManager::HandleRewardBasedVideoClosed},
                                 {AdEventKind::leaving_application, &AdsManager::HandleRewardBasedVideoLeftApplication}})
        rewarded_handler_ids_.push_back(attach(v, kind, handler));
}

void AdsManager::Show_Rewarded_Video() {
    if (!rewardBasedVideo || !rewardBasedVideo->is_loaded()) return;
    rewardBasedVideo->show();
    Load_RewardBasedVideo();
}

// Also false before setup has fetched the video, when the pointer is still null.
bool AdsManager::is_reward_loaded() { return rewardBasedVideo && rewardBasedVideo->is_loaded(); }

void AdsManager::Show_Netb_Video_Ad() {
    if (placement_content(*this).is_ready(placementId)) ShowAdWhenReady();
}

// Despite the name it does not wait: a placement that is not ready is skipped with no later
// attempt. Content that is missing or is not an ad to show is passed over as well.
void AdsManager::ShowAdWhenReady() {
    PlacementContentNetwork& b = placement_content(*this);
    if (!b.is_ready(placementId)) return;
    auto content = b.get_placement_content(placementId);
    if (content && content->is_show_ad()) content->show();
}

void AdsManager::HandleOnAdLoaded(const AdEvent&) { engine().log().log("HandleAdLoaded event received"); }
// The retry is scheduled only while the network is connected. After an offline failure nothing
// more is requested until something calls Load_Interstitial again.
void AdsManager::HandleOnAdFailedToLoad(const AdEvent& e) {
    engine().log().log("HandleFailedToReceiveAd event received with message: " + e.message);
    if (network_connected(*this)) invoke("Load_Interstitial", kRetryAfterFailure);
}
void AdsManager::HandleOnAdOpened(const AdEvent&) { engine().log().log("HandleAdOpened event received"); }
void AdsManager::HandleOnAdClosed(const AdEvent&) { engine().log().log("HandleAdClosed event received"); }
void AdsManager::HandleOnAdLeavingApplication(const AdEvent&) { engine().log().log("HandleAdLeavingApplication event received"); }
void AdsManager::HandleRewardBasedVideoLoaded(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoLoaded event received");
}
// Unlike the interstitial's, this retry does not depend on the connection. Two failures within the
// 5.0 delay leave one pending load, because the second finds it already scheduled.
void AdsManager::HandleRewardBasedVideoFailedToLoad(const AdEvent& e) {
    engine().log().log("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
    // One new load per failure, as before, but spaced out: a network that fails at once (offline) would
    // otherwise be asked again as fast as it answers, for as long as it fails.
    if (!is_invoking("Load_RewardBasedVideo")) invoke("Load_RewardBasedVideo", kRetryAfterFailure);
}
void AdsManager::HandleRewardBasedVideoOpened(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoStarted event received");
}
void AdsManager::HandleRewardBasedVideoClosed(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoClosed event received");
}
// Writes the reward to the log and changes no game state.
void AdsManager::HandleRewardBasedVideoRewarded(const AdEvent& e) {
    engine().log().log("HandleRewardBasedVideoRewarded event received for " + plain_amount(e.reward_amount) + " " + e.reward_type);
}
void AdsManager::HandleRewardBasedVideoLeftApplication(const AdEvent&) {
    engine().log().log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace bakery
