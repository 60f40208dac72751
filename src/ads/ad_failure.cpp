#include "ads/ad_failure.h"

#include <string>

#include "device/GeneralScript.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace bakery {

void report_ad_failure(Behaviour& where, std::string_view operation, const std::exception& failure) {
    // The reporter gets the message and "function not set", as every caller of the ad code passes; with
    // no reporter the failure goes to the engine's log, naming where it happened.
    if (GeneralScript::_instance) {
        GeneralScript::hand_over(failure.what(), "function not set");
        return;
    }
    where.world().report_exception(where, operation, failure.what());
}

}  // namespace bakery
