/*
 * Watches only the first touch on every step and reacts on the step where it begins inside the
 * object's 2D box. With no 2D box or no live target, nothing is sent.
 */
#include "ads/ClickedDetactorAds.h"

#include "baking/Utility.h"
#include "platform/core/engine.h"
#include "platform/physics/box_shape_3d.h"
#include "platform/physics/shape_2d.h"

namespace bakery {

BAKERY_CLASS(ClickedDetactorAds)

void ClickedDetactorAds::on_enable() {
    if (!object().get_component<BoxShape2D>() && !object().get_component<BoxShape3D>()) object().add_component<BoxShape2D>();
}

void ClickedDetactorAds::step() {
    const Input& input = engine().input();
    if (input.touch_count() < 1) return;
    if (Utility::getTouched_Phase2D(engine(), 0) != TouchPhase::began) return;
    BoxShape2D* box = object().get_component<BoxShape2D>();
    if (!box || !Utility::isClicked_2D(*box)) return;
    Object* target = TragetObject.get();
    if (!target) return;
    // -1 is reserved for sending without an argument, so 0 still goes out as a real value.
    if (intpar == -1)
        send_message(*target, SendMessageToTraget);
    else
        send_message(*target, SendMessageToTraget, OpArg(intpar));
}

}  // namespace bakery
