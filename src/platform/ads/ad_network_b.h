#pragma once
// Ad network B, in its two interfaces. The basic one: initialise with a game identifier, is a placement
// ready, show a placement with a result. The placement-content one: initialise, is ready, get a
// placement's content, and show a show-ad content with a finish callback. Results and callbacks arrive
// on the main thread.
//
// Both interfaces take the child-directed setting that networks of this kind take at initialisation: the
// ads asked for are fit for a child (child-directed treatment, nothing personalised). It is given before
// the initialisation and before any load; a network loads nothing for a game that has not given it.

#include <functional>
#include <memory>
#include <string>

namespace bakery {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* show_result_name(ShowResult result);

class AdNetworkB {
public:
    virtual ~AdNetworkB() = default;
    virtual void set_child_directed(bool child_directed) = 0;
    virtual void initialize(const std::string& game_id, bool test_mode) = 0;
    // The default placement when `placement` is empty.
    virtual bool is_ready(const std::string& placement = {}) const = 0;
    virtual void show(const std::string& placement = {}, std::function<void(ShowResult)> result = {}) = 0;
};

class PlacementContent {
public:
    virtual ~PlacementContent() = default;
    virtual bool is_show_ad() const = 0;
    // Only a show-ad content shows; `finished` receives the result once the ad has closed.
    virtual void show(std::function<void(ShowResult)> finished = {}) = 0;
};

class PlacementContentNetwork {
public:
    virtual ~PlacementContentNetwork() = default;
    virtual void set_child_directed(bool child_directed) = 0;
    virtual void initialize(const std::string& game_id, bool test_mode) = 0;
    virtual bool is_ready(const std::string& placement) const = 0;
    // None while the placement is not ready.
    virtual std::shared_ptr<PlacementContent> get_placement_content(const std::string& placement) = 0;
};

}  // namespace bakery
