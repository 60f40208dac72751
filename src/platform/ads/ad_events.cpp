/*
 * Keeps handlers in one list in the order they were attached and filters it by kind when an event
 * is raised.
 */
#include "platform/ads/ad_events.h"

#include <algorithm>

namespace bakery {

const char* ad_event_name(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::loaded: return "loaded";
        case AdEventKind::failed_to_load: return "failed_to_load";
        case AdEventKind::opening: return "opening";
        case AdEventKind::started: return "started";
        case AdEventKind::closed: return "closed";
        case AdEventKind::rewarded: return "rewarded";
        case AdEventKind::leaving_application: return "leaving_application";
    }
    return "unknown";
}

// Ids count up from 1 and are not reused after a detach.
int AdEventSource::on(AdEventKind kind, Handler handler) {
    int id = next_id_++;
    handlers_.push_back({id, kind, std::move(handler)});
    return id;
}

void AdEventSource::off(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void AdEventSource::raise(const AdEvent& event) const {
    // Handlers may call on or off while they run, which would invalidate a loop over the live
    // list; hence the copy.
    std::vector<Entry> snapshot = handlers_;
    for (const auto& e : snapshot)
        if (e.kind == event.kind) e.handler(event);
}

}  // namespace bakery
