/*
 * Switches the hint object off; StopIndication needs Indicator to be set.
 */
#include "baking/indicatorHolder.h"

namespace bakery {

BAKERY_CLASS(indicatorHolder)

void indicatorHolder::StopIndication() { Indicator->set_active(false); }

}  // namespace bakery
