#pragma once
// How the ad behaviours reach the networks, the device's network connection test and the remote settings.

#include <string_view>

namespace bakery {

class AdNetworkA;
class AdNetworkB;
class Behaviour;
class PlacementContentNetwork;
class Settings;

// Throw std::logic_error when the run has no ad networks.
AdNetworkA& network_a(const Behaviour& b);
AdNetworkB& network_b(const Behaviour& b);
PlacementContentNetwork& placement_content(const Behaviour& b);
// Any reachability other than not reachable counts as connected.
bool network_connected(const Behaviour& b);
// The stored settings; throws std::logic_error when the run has none (the engine then logs the failure).
Settings& stored_settings(const Behaviour& b);
// The remote integer setting; 0 when missing, not fetched yet, or when the run has no remote settings.
int remote_int(const Behaviour& b, std::string_view key);

}  // namespace bakery
