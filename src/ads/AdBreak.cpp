#include "ads/AdBreak.h"

#include "platform/core/engine.h"
#include "platform/remote/remote_settings.h"

namespace bakery {

BAKERY_CLASS(AdBreak)

int AdBreak::finished_cakes = 0;
int AdBreak::cakes_at_last_break = 0;
bool AdBreak::first_visit_done = false;
double AdBreak::last_break_time = 0;
int AdBreak::breaks = 0;

int AdBreak::break_seconds() const {
    const RemoteSettings* remote = RemoteSettings::find(engine());
    if (!remote) return kDefaultBreakSeconds;
    auto it = remote->values().find("ad_break_seconds");
    if (it == remote->values().end() || it->second < 0) return kDefaultBreakSeconds;
    return it->second;
}

void AdBreak::setup() {
    if (!dispatcher) return;
    if (!first_visit_done) {
        // The dispatcher's first enabling in the process shows nothing: spend it where no ad is wanted. Play
        // starts here, and so does the least time before the first break.
        first_visit_done = true;
        last_break_time = time();
        dispatcher->set_active(true);
        return;
    }
    const bool after_a_cake = finished_cakes > cakes_at_last_break;
    const bool long_enough = time() - last_break_time >= break_seconds();
    if (!after_a_cake || !long_enough) return;
    cakes_at_last_break = finished_cakes;
    last_break_time = time();
    ++breaks;
    engine().log().log("Ad break after cake " + std::to_string(finished_cakes));
    dispatcher->set_active(true);
}

}  // namespace bakery
