/*
 * Plays ad network B on the desktop with a small state per placement: a load marks it loading, the
 * worker later marks it ready or not, and a show uses the ad up. initialize loads the default
 * placement, while other placements start loading when first asked about. show hands the ad to the
 * AdSystem, whose closing callback reports the result and starts the next load. set_child_directed
 * has to come before initialize, or that first load is refused. Callbacks that can outlive the
 * network hold alive_ weakly and do nothing once it has expired.
 */
#include "platform/ads/test_ad_network_b.h"

#include "platform/ads/ad_event_worker.h"
#include "platform/ads/ad_system.h"

namespace bakery {

namespace {

class TestPlacementContent : public PlacementContent {
public:
    TestPlacementContent(std::function<void(std::function<void(ShowResult)>)> show) : show_(std::move(show)) {}
    bool is_show_ad() const override { return true; }
    // On a second call show_ is already empty, so nothing is shown and that call's callback never
    // runs.
    void show(std::function<void(ShowResult)> finished) override {
        if (show_) show_(std::move(finished));
        show_ = nullptr;  // a content shows once
    }

private:
    std::function<void(std::function<void(ShowResult)>)> show_;
};

// Closing early by whatever means counts as Skipped; Failed comes only from show, when no ad could
// be put up.
ShowResult result_of(AdViewOutcome outcome) {
    return outcome == AdViewOutcome::watched ? ShowResult::Finished : ShowResult::Skipped;
}

}  // namespace

const char* show_result_name(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "failed";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Finished: return "finished";
    }
    return "failed";
}

TestAdNetworkB::TestAdNetworkB(AdSystem& system) : system_(system) {}

// The given flag is kept apart from the value because false is an answer too: load asks only
// whether the game has spoken.
void TestAdNetworkB::set_child_directed(bool child_directed) {
    child_directed_given_ = true;
    child_directed_ = child_directed;
}

void TestAdNetworkB::initialize(const std::string& game_id, bool test_mode) {
    ++initialisations_;
    if (initialisations_ > 1) return;
    game_id_ = game_id;
    test_mode_ = test_mode;
    ensure_loading(system_.settings().default_placement);
}

std::string TestAdNetworkB::placement_name(const std::string& placement) const {
    return placement.empty() ? system_.settings().default_placement : placement;
}

TestAdNetworkB::Placement& TestAdNetworkB::placement(const std::string& name) { return placements_[name]; }

void TestAdNetworkB::load(const std::string& name) {
    Placement& p = placement(name);
    if (!child_directed_given_) {
        // What a network of this kind does for an app that never said its users are children: no fill.
        ++refused_loads_;
        p.loading = false;
        p.ready = false;
        system_.engine().log().warning("[test ad] network B: no ad for the placement \"" + name +
                                       "\": the game gave no child-directed setting before the load");
        return;
    }
    p.loading = true;
    const auto& kind = system_.settings().placement(name);
    ++p.loads;
    // Whether the load fills is settled now, not when it answers: with latency 1.0, a load made
    // online at time 10 still fills at 11 if the device went offline at 10.5.
    const bool fills = kind.fill && system_.online();
    std::weak_ptr<bool> alive = alive_;
    system_.worker_b().schedule(system_.network_time() + kind.latency, [this, alive, name, fills] {
        if (alive.expired()) return;
        Placement& q = placement(name);
        q.loading = false;
        q.ready = fills;
    });
}

// A placement asked about starts loading the first time (the network fetches its ads in the background).
void TestAdNetworkB::ensure_loading(const std::string& name) {
    if (initialisations_ == 0) return;
    Placement& p = placement(name);
    // A refused or unfilled load leaves both flags false, so the next query tries again. While an
    // ad is on screen both are false as well; the shows test keeps a query from starting a load
    // beside the one its closing will make.
    if (!p.ready && !p.loading && p.shows == 0) load(name);
}

bool TestAdNetworkB::is_ready(const std::string& placement_) const {
    const std::string name = placement_name(placement_);
    // The interface's query is const, yet asking may start a load, hence the cast.
    const_cast<TestAdNetworkB*>(this)->ensure_loading(name);
    auto it = placements_.find(name);
    return it != placements_.end() && it->second.ready;
}

void TestAdNetworkB::show(const std::string& placement_, std::function<void(ShowResult)> result) {
    const std::string name = placement_name(placement_);
    Placement& p = placement(name);
    auto report = [this, result](ShowResult r) {
        if (!result) return;
        std::weak_ptr<bool> alive = alive_;
        system_.worker_b().schedule(system_.network_time(), [alive, result, r] {
            if (!alive.expired()) result(r);
        });
    };
    if (!p.ready) {
        report(ShowResult::Failed);
        return;
    }
    const auto& kind = system_.settings().placement(name);
    std::weak_ptr<bool> alive = alive_;
    FullScreenAd ad{"B", name, kind.video_seconds, kind.viewer, [this, alive, name, report](AdViewOutcome outcome) {
                        // Tested first because report and load both reach through this.
                        if (alive.expired()) return;
                        report(result_of(outcome));
                        load(name);  // the next ad of this placement
                    }};
    if (!system_.show_full_screen(std::move(ad))) {
        report(ShowResult::Failed);
        return;
    }
    // Cleared only after the screen has accepted the ad, so a refused show leaves the placement
    // ready.
    p.ready = false;
    ++p.shows;
}

std::shared_ptr<PlacementContent> TestAdNetworkB::get_placement_content(const std::string& placement_) {
    const std::string name = placement_name(placement_);
    if (!is_ready(name)) return nullptr;
    std::weak_ptr<bool> alive = alive_;
    // Readiness is checked again when the content is shown: if another show has used up the ad
    // meanwhile, the callback gets Failed.
    return std::make_shared<TestPlacementContent>([this, alive, name](std::function<void(ShowResult)> finished) {
        if (!alive.expired()) show(name, std::move(finished));
    });
}

nlohmann::json TestAdNetworkB::dump() const {
    nlohmann::json placements = nlohmann::json::object();
    for (const auto& [name, p] : placements_)
        placements[name] = {{"ready", p.ready}, {"loading", p.loading}, {"loads", p.loads}, {"shows", p.shows}};
    return {{"initialisations", initialisations_}, {"game_id", game_id_}, {"test_mode", test_mode_},
            {"child_directed", child_directed_}, {"child_directed_given", child_directed_given_},
            {"refused_loads", refused_loads_}, {"placements", placements}};
}

}  // namespace bakery
