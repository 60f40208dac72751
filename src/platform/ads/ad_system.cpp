/*
 * Keeps the ad networks' clock, shows one full-screen ad at a time and turns its end into a single
 * outcome. before_queue() advances the clock and lets both workers post what is due.
 * show_full_screen() pauses and mutes the engine, and paused_frame() counts the ad's time until
 * the viewer's answer, or a press of the close button, leads to end_full_screen(). That method
 * undoes the pause and the mute before it reports the outcome. frame_seconds_, set in
 * before_queue(), is the step paused_frame() adds.
 */
#include "platform/ads/ad_system.h"

#include <stdexcept>

#include <SDL.h>

#include "platform/ads/ad_event_worker.h"
#include "platform/ads/test_ad_network_a.h"
#include "platform/ads/test_ad_network_b.h"
#include "platform/ads/test_ad_screen.h"
#include "platform/audio/audio_system.h"
#include "platform/input/ui_clicks.h"
#include "platform/services/app_services.h"

namespace bakery {

AdSystem::AdSystem(Engine& engine, TestAdSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      token_(std::make_shared<int>(0)),
      worker_a_(std::make_unique<AdEventWorker>([&engine](std::function<void()> w) { engine.post(std::move(w)); })),
      worker_b_(std::make_unique<AdEventWorker>([&engine](std::function<void()> w) { engine.post(std::move(w)); })),
      network_a_(std::make_unique<TestAdNetworkA>(*this)),
      network_b_(std::make_unique<TestAdNetworkB>(*this)),
      screen_(std::make_unique<TestAdScreen>()) {
    if (settings_.close_after > 5) settings_.close_after = 5;
    // The banner goes at the bottom, below the game's view: its band is kept from the start, loaded or not.
    engine_.set_bottom_band(kBannerBandShare);
}

AdSystem::~AdSystem() {
    engine_.set_bottom_band(0);
    // The workers stop first: nothing more is posted once the networks go.
    worker_a_.reset();
    worker_b_.reset();
}

AdSystem* AdSystem::find(const Engine& engine) { return engine.system<AdSystem>(); }

AdSystem& AdSystem::of(const Engine& engine) {
    AdSystem* s = find(engine);
    if (!s) throw std::logic_error("this run has no ad networks");
    return *s;
}

AdNetworkA& AdSystem::network_a() { return *network_a_; }
AdNetworkB& AdSystem::network_b() { return *network_b_; }
PlacementContentNetwork& AdSystem::placement_content() { return *network_b_; }

bool AdSystem::online() const {
    const AppServices* services = engine_.services();
    // A run without application services counts as online.
    return !services || services->internet_reachable();
}

void AdSystem::before_queue(Engine& engine) {
    // The networks' time runs on under a full-screen ad, when the game clock stands still.
    if (!started_) {
        started_ = true;
        network_time_ = engine.clock().time();
        last_counter_ = SDL_GetPerformanceCounter();
        frame_seconds_ = 1.0 / engine.clock().steps_per_second();
    } else if (engine.clock().fixed()) {
        // With a fixed clock the step is exact, 1/60 s at 60 steps per second, however long the
        // frame really took.
        frame_seconds_ = 1.0 / engine.clock().steps_per_second();
        network_time_ += frame_seconds_;
    } else {
        std::uint64_t now = SDL_GetPerformanceCounter();
        // A stall is cut to 0.1 s: after a 2 s hang, the network time and the ad's time move on by
        // 0.1 s only.
        frame_seconds_ = std::min(0.1, static_cast<double>(now - last_counter_) / static_cast<double>(SDL_GetPerformanceFrequency()));
        network_time_ += frame_seconds_;
        last_counter_ = now;
    }
    worker_a_->advance_to(network_time_);
    worker_b_->advance_to(network_time_);
}

bool AdSystem::show_full_screen(FullScreenAd ad) {
    if (showing_) return false;
    ad.shown_for = 0;
    // The preset viewer is the starting answer; answer() may replace it while the ad shows.
    ad.answer = ad.viewer;
    showing_ = std::make_unique<FullScreenAd>(std::move(ad));
    engine_.set_paused(true);
    if (AudioSystem* audio = engine_.system<AudioSystem>()) {
        volume_before_ = audio->listener_volume();
        audio->set_listener_volume(0);
    }
    screen_->open_full_screen(engine_, *showing_, settings_.close_after);
    return true;
}

bool AdSystem::close_button_shown() const {
    // The button comes at close_after or at the ad's end, whichever is first: with close_after 5,
    // a 3 s ad gets it at 3 s. The 1e-9 absorbs rounding in the summed frame times.
    return showing_ && showing_->shown_for + 1e-9 >= std::min(settings_.close_after, showing_->length);
}

bool AdSystem::answer(AdViewer action) {
    if (!showing_) return false;
    // Only noted here; paused_frame() acts on it once the ad has run long enough.
    showing_->answer = action;
    return true;
}

void AdSystem::close_pressed() {
    if (!showing_ || !close_button_shown()) return;
    // Pressed at 5 s, a 30 s ad counts as skipped and a 5 s ad as watched.
    end_full_screen(showing_->shown_for + 1e-9 >= showing_->length ? AdViewOutcome::watched : AdViewOutcome::skipped);
}

void AdSystem::ad_tapped(std::function<void()> leaving) {
    auto leave = [this, leaving = std::move(leaving)] {
        if (leaving) leaving();
        if (AppServices* services = engine_.services()) services->open_url(settings_.click_url);
    };
    // The guard receives the whole departure as one function; until it calls that, neither
    // `leaving` runs nor the address opens.
    if (leave_guard_)
        leave_guard_(leave);
    else
        leave();
}

void AdSystem::paused_frame(Engine& engine) {
    if (!showing_) {
        engine.set_paused(false);
        return;
    }
    // The ad's own buttons (and a grown-ups' check over it) take the pointer; nothing of the game does.
    if (UiClickSystem* clicks = engine.system<UiClickSystem>()) clicks->pointer_events(engine);
    // A click handled just above can have ended the ad and freed it.
    if (!showing_) return;
    FullScreenAd& ad = *showing_;
    ad.shown_for += frame_seconds_;
    screen_->update_full_screen(ad, std::min(settings_.close_after, ad.length));
    // end_full_screen() destroys the ad, so `ad` must not be used after this chain. AdViewer::wait
    // matches no branch: such an ad stays until the close button is pressed or answer() changes
    // it.
    if (ad.answer == AdViewer::watch && ad.shown_for + 1e-9 >= ad.length) end_full_screen(AdViewOutcome::watched);
    else if (ad.answer == AdViewer::skip && close_button_shown()) end_full_screen(AdViewOutcome::skipped);
    else if (ad.answer == AdViewer::close && close_button_shown()) end_full_screen(AdViewOutcome::closed);
}

void AdSystem::end_full_screen(AdViewOutcome outcome) {
    // Taken out of showing_ first, so `ended` can start the next ad at once: show_full_screen()
    // refuses while showing_ is set.
    std::unique_ptr<FullScreenAd> ad = std::move(showing_);
    screen_->close_full_screen(engine_);
    engine_.set_paused(false);
    if (AudioSystem* audio = engine_.system<AudioSystem>()) audio->set_listener_volume(volume_before_);
    const char* how = outcome == AdViewOutcome::watched ? "watched" : outcome == AdViewOutcome::skipped ? "skipped" : "closed";
    engine_.log().write(LogLevel::log, std::string("[test ad] network ") + ad->network + " " + ad->kind + " " + how);
    if (ad->ended) ad->ended(outcome);
}

void AdSystem::animate(Engine& engine) { screen_->sync_banners(engine, network_a_->live_banners()); }

void AdSystem::record_request(AdRequestRecord record) { requests_.push_back(std::move(record)); }

nlohmann::json AdSystem::dump() const {
    nlohmann::json requests = nlohmann::json::array();
    for (const auto& r : requests_)
        requests.push_back({{"network", r.network}, {"kind", r.kind}, {"ad_unit", r.ad_unit},
                            {"child_directed", r.child_directed}, {"time", r.time}});
    // Stays null in the dump while no ad is up.
    nlohmann::json showing = nullptr;
    if (showing_)
        showing = {{"network", showing_->network}, {"kind", showing_->kind}, {"shown_for", showing_->shown_for},
                   {"close_button", close_button_shown()}};
    return {{"network_a", network_a_->dump()}, {"network_b", network_b_->dump()}, {"full_screen", showing},
            {"requests", requests}, {"online", online()}};
}

}  // namespace bakery
