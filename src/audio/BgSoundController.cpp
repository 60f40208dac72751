#include "audio/BgSoundController.h"

namespace bakery {

BAKERY_CLASS(BgSoundController)

Ref<BgSoundController> BgSoundController::instance;

void BgSoundController::on_created() {
    if (instance && instance.get() != this) {
        // At once, not at the end of the frame: the copy's own music must not start over the survivor's.
        world().destroy_now(object());
        return;
    }
    instance = Ref<BgSoundController>(this);
    keep_across_loads();
}

}  // namespace bakery
