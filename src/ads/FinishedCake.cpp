/*
 * Counts at most once per component: counted_ is never reset, so later enables add nothing.
 */
#include "ads/FinishedCake.h"

#include "ads/AdBreak.h"

namespace bakery {

BAKERY_CLASS(FinishedCake)

void FinishedCake::on_enable() {
    if (counted_) return;
    counted_ = true;
    ++AdBreak::finished_cakes;
}

}  // namespace bakery
