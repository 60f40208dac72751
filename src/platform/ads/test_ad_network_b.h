#pragma once
// The desktop test network behind both of ad network B's interfaces. Once initialised (and online), each
// placement becomes ready after its configured latency, if it fills; a shown placement is ready again the
// same latency after its ad has closed. Readiness changes arrive from the network's worker thread. A load
// made before the game gave the child-directed setting is refused with a log line and never fills.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_network_b.h"

namespace bakery {

class AdSystem;

class TestAdNetworkB : public AdNetworkB, public PlacementContentNetwork {
public:
    explicit TestAdNetworkB(AdSystem& system);

    // Both interfaces share one setting and one initialisation; a second initialisation changes nothing.
    void set_child_directed(bool child_directed) override;
    void initialize(const std::string& game_id, bool test_mode) override;
    bool is_ready(const std::string& placement = {}) const override;
    void show(const std::string& placement = {}, std::function<void(ShowResult)> result = {}) override;
    std::shared_ptr<PlacementContent> get_placement_content(const std::string& placement) override;

    nlohmann::json dump() const;

private:
    struct Placement {
        bool ready = false;
        bool loading = false;
        int loads = 0;
        int shows = 0;
    };
    std::string placement_name(const std::string& placement) const;
    Placement& placement(const std::string& name);
    void load(const std::string& name);
    void ensure_loading(const std::string& name);

    AdSystem& system_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<std::string, Placement> placements_;
    std::string game_id_;
    bool test_mode_ = false;
    int initialisations_ = 0;
    bool child_directed_given_ = false;
    bool child_directed_ = false;
    int refused_loads_ = 0;
};

}  // namespace bakery
