/*
 * Passes the accept press on to the remembered lock, doing nothing when that lock is gone.
 */
#include "ads/ObjectRef.h"

#include "ads/Quillon_Rewarded_Canvas.h"

namespace bakery {

BAKERY_CLASS(ObjectRef)

void ObjectRef::CAll_AD() {
    Object* lock = rew_obj.get();
    if (!lock) return;
    if (auto* canvas = lock->get_component<Quillon_Rewarded_Canvas>()) canvas->SHOW_REW_VIDEO();
}

}  // namespace bakery
