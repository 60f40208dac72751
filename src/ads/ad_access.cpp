/*
 * Looks up each service through the behaviour's engine on every call and keeps no copy. A missing
 * service is handled by kind: stored settings throw, remote settings fall back to 0, and the
 * connection test passes.
 */
#include "ads/ad_access.h"

#include "platform/ads/ad_system.h"
#include "platform/core/component.h"
#include "platform/remote/remote_settings.h"
#include "platform/services/app_services.h"
#include "platform/storage/settings.h"

#include <stdexcept>

namespace bakery {

AdNetworkA& network_a(const Behaviour& b) { return AdSystem::of(b.engine()).network_a(); }
AdNetworkB& network_b(const Behaviour& b) { return AdSystem::of(b.engine()).network_b(); }
PlacementContentNetwork& placement_content(const Behaviour& b) { return AdSystem::of(b.engine()).placement_content(); }

bool network_connected(const Behaviour& b) {
    const AppServices* services = b.engine().services();
    // Without app services there is nothing to ask, so the run counts as connected.
    return !services || services->internet_reachable();
}

Settings& stored_settings(const Behaviour& b) {
    Settings* s = b.engine().settings();
    if (!s) throw std::logic_error("this run has no stored settings");
    return *s;
}

int remote_int(const Behaviour& b, std::string_view key) {
    const RemoteSettings* remote = RemoteSettings::find(b.engine());
    return remote ? remote->get_int(key) : 0;
}

}  // namespace bakery
