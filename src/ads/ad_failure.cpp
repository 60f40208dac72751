#include "ads/ad_failure.h"

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace bakery {

void report_ad_failure(Behaviour& where, std::string_view operation, const std::exception& failure) {
    where.world().report_exception(where, operation, failure.what());
}

}  // namespace bakery
