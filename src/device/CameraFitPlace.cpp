#include "device/CameraFitPlace.h"

#include "device/MultiRez.h"
#include "platform/core/engine.h"

namespace bakery {

BAKERY_CLASS(CameraFitPlace)

void CameraFitPlace::on_created() { authored_ = object().local_position(); }

void CameraFitPlace::setup() {
    if (!(MultiRez::rounded_aspect(engine().screen_width(), engine().screen_height()) < 1.3f)) return;
    bool fitted = false;
    world().for_each_object([&](Object& o) { fitted = fitted || o.get_component<MultiRez>() != nullptr; });
    if (!fitted) return;
    object().set_local_position({authored_.x + nudge, authored_.y, authored_.z});
}

}  // namespace bakery
