/*
 * Turns load and show calls on banners, interstitials and the rewarded ad into timed events. A
 * load is recorded with the AdSystem and its answer scheduled on worker A; when that job runs, it
 * sets the ad's loaded flag and raises the event. Showing a full-screen ad needs that flag: it
 * hands a FullScreenAd to the AdSystem, whose ended callback later schedules the closing events.
 * Jobs hold ads weakly, so a banner or interstitial lives only as long as its holders keep it,
 * while the network itself owns the rewarded ad.
 */
#include "platform/ads/test_ad_network_a.h"

#include <algorithm>

#include "platform/ads/ad_event_worker.h"
#include "platform/ads/ad_system.h"

namespace bakery {

namespace {

// Being offline is tested first, so a kind that would not fill either still reports "Network
// error" then, not its own failure text.
AdEvent load_answer(const TestAdKind& kind, bool online) {
    if (!online) return {AdEventKind::failed_to_load, "Network error"};
    if (!kind.fill) return {AdEventKind::failed_to_load, kind.failure};
    return {AdEventKind::loaded};
}

}  // namespace

// The token is held weakly: an ad can outlive the system without prolonging it, and system() can
// tell when the plain pointer must no longer be used.
TestAdObjectA::TestAdObjectA(AdSystem& system, std::string unit)
    : system_(&system), token_(system.token()), ad_unit(std::move(unit)) {}

AdSystem* TestAdObjectA::system() const { return token_.expired() ? nullptr : system_; }

// The due time is counted on the network's clock, so a latency of 1.5 requested at 10.0 falls due
// at 11.5, even if a full-screen ad pauses the game meanwhile. With the system gone, nothing is
// scheduled.
template <class Source>
void TestAdObjectA::deliver(const std::shared_ptr<Source>& source, double delay, AdEvent event) {
    AdSystem* s = system();
    if (!s) return;
    // A strong pointer here would keep a dropped ad alive until its event came due.
    std::weak_ptr<Source> weak = source;
    s->worker_a().schedule(s->network_time() + delay, [weak, event = std::move(event)] {
        auto target = weak.lock();
        if (!target) return;
        // The flag changes before the event is raised, so a handler that asks is_loaded() sees the
        // new state. Other kinds of event leave it alone.
        if (event.kind == AdEventKind::loaded) target->loaded = true;
        if (event.kind == AdEventKind::failed_to_load) target->loaded = false;
        target->raise(event);
    });
}

TestBannerView::TestBannerView(AdSystem& system, std::string unit, BannerSize size_, AdPosition position_)
    : TestAdObjectA(system, std::move(unit)), size(size_), position(position_) {}

// A destroyed banner neither counts nor records the request. One destroyed while its answer is
// under way still gets the event, but visible() stays false.
void TestBannerView::load(const AdRequest& request) {
    AdSystem* s = system();
    if (!s || destroyed) return;
    ++loads;
    s->record_request({"A", "banner", ad_unit, request.child_directed, s->network_time()});
    const TestAdKind& kind = s->settings().banner;
    // The outcome is settled now and only delivered later: losing the connection during the
    // latency does not turn this load into a failure. shared_from_this() needs an owning
    // shared_ptr, which create_banner() provides.
    deliver(shared_from_this(), kind.latency, load_answer(kind, s->online()));
}

TestInterstitialAd::TestInterstitialAd(AdSystem& system, std::string unit) : TestAdObjectA(system, std::move(unit)) {}

void TestInterstitialAd::load(const AdRequest& request) {
    AdSystem* s = system();
    if (!s) return;
    ++loads;
    s->record_request({"A", "interstitial", ad_unit, request.child_directed, s->network_time()});
    const TestAdKind& kind = s->settings().interstitial;
    deliver(shared_from_this(), kind.latency, load_answer(kind, s->online()));
}

// Does nothing unless an earlier load has been answered with loaded; the caller gets no event for
// a refused show.
void TestInterstitialAd::show() {
    AdSystem* s = system();
    if (!s || !loaded) return;
    const TestAdKind& kind = s->settings().interstitial;
    std::weak_ptr<TestInterstitialAd> weak = shared_from_this();
    // Runs when the ad leaves the screen, perhaps after the last holder dropped the interstitial.
    // `this` is touched only once the lock has succeeded. The outcome is ignored, as an
    // interstitial closes the same way whether watched or skipped.
    FullScreenAd ad{"A", "interstitial", kind.video_seconds, kind.viewer, [this, weak](AdViewOutcome) {
                        if (auto self = weak.lock()) deliver(self, 0, {AdEventKind::closed});
                    }};
    // When another ad holds the screen, loaded stays true and the interstitial can be shown later
    // without a new load.
    if (!s->show_full_screen(std::move(ad))) return;
    loaded = false;  // an interstitial shows once
    ++shows;
    deliver(shared_from_this(), 0, {AdEventKind::opening});
}

TestRewardedVideoAd::TestRewardedVideoAd(AdSystem& system) : TestAdObjectA(system, "") {}

// The network has one rewarded ad for all units, so the unit comes with each load and replaces the
// previous one at once, while loaded keeps its old value until the answer arrives.
void TestRewardedVideoAd::load(const AdRequest& request, const std::string& unit) {
    AdSystem* s = system();
    if (!s) return;
    ++loads;
    ad_unit = unit;
    s->record_request({"A", "rewarded", unit, request.child_directed, s->network_time()});
    const TestAdKind& kind = s->settings().rewarded;
    deliver(shared_from_this(), kind.latency, load_answer(kind, s->online()));
}

void TestRewardedVideoAd::show() {
    AdSystem* s = system();
    if (!s || !loaded) return;
    const TestAdKind& kind = s->settings().rewarded;
    std::weak_ptr<TestRewardedVideoAd> weak = shared_from_this();
    // `kind` is captured by copy, so the reward is the one configured when the ad was shown.
    FullScreenAd ad{"A", "rewarded", kind.video_seconds, kind.viewer, [this, weak, kind](AdViewOutcome outcome) {
                        auto self = weak.lock();
                        if (!self) return;
                        // Only a fully watched ad pays out, and the reward is scheduled ahead of
                        // closed. Skipping yields closed alone.
                        if (outcome == AdViewOutcome::watched)
                            deliver(self, 0, {AdEventKind::rewarded, "", kind.reward_type, kind.reward_amount});
                        deliver(self, 0, {AdEventKind::closed});
                    }};
    if (!s->show_full_screen(std::move(ad))) return;
    loaded = false;
    ++shows;
    deliver(shared_from_this(), 0, {AdEventKind::opening});
    deliver(shared_from_this(), 0, {AdEventKind::started});
}

TestAdNetworkA::TestAdNetworkA(AdSystem& system) : system_(system) {}

// With no callback the call is merely counted. Otherwise the job carries its own copy of the
// callback and reads nothing of this object.
void TestAdNetworkA::initialize(std::function<void(const InitStatus&)> completed) {
    ++initialisations_;
    if (!completed) return;
    system_.worker_a().schedule(system_.network_time(), [completed] { completed(InitStatus{}); });
}

void TestAdNetworkA::initialize(const std::string& application_id) {
    ++initialisations_;
    application_id_ = application_id;
}

std::shared_ptr<BannerView> TestAdNetworkA::create_banner(const std::string& ad_unit, BannerSize size, AdPosition position) {
    auto banner = std::make_shared<TestBannerView>(system_, ad_unit, size, position);
    // Forgets banners that nobody holds any more, so the list does not grow with each one created
    // and dropped. Appending afterwards keeps creation order.
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> TestAdNetworkA::create_interstitial(const std::string& ad_unit) {
    auto ad = std::make_shared<TestInterstitialAd>(system_, ad_unit);
    // Remembered only for dump(); creating another interstitial replaces this entry but leaves the
    // earlier ad to its holders.
    last_interstitial_ = ad;
    return ad;
}

std::shared_ptr<RewardedVideoAd> TestAdNetworkA::rewarded_video() {
    // Created on first use and then kept, so each caller gets the same object, with the handlers
    // and loaded state it already has.
    if (!rewarded_) rewarded_ = std::make_shared<TestRewardedVideoAd>(system_);
    return rewarded_;
}

// Hidden and not yet loaded banners are included; a caller that draws must still ask visible().
// The returned pointers keep the banners alive while it works with them.
std::vector<std::shared_ptr<TestBannerView>> TestAdNetworkA::live_banners() {
    std::vector<std::shared_ptr<TestBannerView>> out;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && !b->destroyed) out.push_back(b);
    return out;
}

nlohmann::json TestAdNetworkA::dump() const {
    nlohmann::json banners = nlohmann::json::array();
    // Destroyed banners stay in the dump while somebody holds them, with "showing" false.
    for (const auto& w : banners_)
        if (auto b = w.lock())
            banners.push_back({{"ad_unit", b->ad_unit},
                               {"size", banner_size_name(b->size)},
                               {"position", ad_position_name(b->position)},
                               {"loaded", b->loaded},
                               {"hidden", b->hidden},
                               {"destroyed", b->destroyed},
                               {"showing", b->visible()}});
    nlohmann::json out{{"initialisations", initialisations_}, {"application_id", application_id_}, {"banners", banners}};
    if (auto i = last_interstitial_.lock())
        out["interstitial"] = {{"ad_unit", i->ad_unit}, {"loaded", i->loaded}, {"shows", i->shows}};
    else
        out["interstitial"] = nullptr;
    if (rewarded_)
        out["rewarded"] = {{"ad_unit", rewarded_->ad_unit}, {"loaded", rewarded_->loaded}, {"shows", rewarded_->shows},
                           {"handlers", rewarded_->handler_count()}};
    else
        out["rewarded"] = nullptr;
    return out;
}

const char* banner_size_name(BannerSize size) { return size == BannerSize::smart ? "smart" : "standard"; }

const char* ad_position_name(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::TopLeft: return "top-left";
        case AdPosition::TopRight: return "top-right";
        case AdPosition::BottomLeft: return "bottom-left";
        case AdPosition::BottomRight: return "bottom-right";
        case AdPosition::Center: return "centre";
    }
    return "top";
}

// Numbers outside 0 to 6 fall back to Top, so both -1 and 7 give Top instead of being cast to a
// value the switches do not know.
AdPosition ad_position_from(int value) {
    return value >= 0 && value <= 6 ? static_cast<AdPosition>(value) : AdPosition::Top;
}

}  // namespace bakery
