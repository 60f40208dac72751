#include "effects/HideWhenShown.h"

namespace bakery {

BAKERY_CLASS(HideWhenShown)

void HideWhenShown::step() {
    if (Object* next = shown.get(); next && next->active()) object().set_active(false);
}

}  // namespace bakery
