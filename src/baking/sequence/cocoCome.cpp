#include "baking/sequence/cocoCome.h"

#include "baking/decoration/list_entry.h"
#include "baking/mixing/mixing_spoon_drag.h"
#include "baking/scene_lookup.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/shape_2d.h"
#include "platform/tween/tween_system.h"
#include "shell/ChocolateScript.h"

namespace bakery {

BAKERY_CLASS(cocoCome)

void cocoCome::describe(ClassBuilder<cocoCome>& c) {
    c.finds({"Bowl"});
    c.field("next", &cocoCome::next);
    c.field("PanCome", &cocoCome::PanCome);
    c.field("IndicatorOn", &cocoCome::IndicatorOn);
    c.op("CocoCom", &cocoCome::CocoCom);
    c.op("animatorStopAfterBeater", &cocoCome::animatorStopAfterBeater);
}

void cocoCome::CocoCom() {
    ChocolateScript& hub = require_hub();
    // This cake returns early, so its bowl stays where it is and its colour panel is left alone.
    if (world().scene_name() == "Chocolate Cake") {
        list_entry(hub.Items, 5, "the hub's Items").set_active(true);
        return;
    }
    hub.bowl->set_local_position(kBowlAsideLocal);
    hub.panelColor->set_active(true);
    engine().log().log("Position Changed");
}

// Needs `next` and `PanCome` to be set, since both are dereferenced directly; the hint is the one
// reference tested first.
void cocoCome::animatorStopAfterBeater() {
    require_animator(*require_hub().animObjectAfterCoco).set_enabled(false);
    require_animator(*next).set_enabled(false);

    // From now on the bowl can be pressed and dragged to pour.
    Object& bowl = require_object(*this, "Bowl");
    require_component<BoxShape2D>(bowl, "BoxShape2D").set_enabled(true);
    require_component<mixing_spoon_drag>(bowl, "mixing_spoon_drag").set_enabled(true);

    Object& pan = *PanCome;
    pan.set_active(true);
    // Time, delay, ease and loop at the library's defaults.
    tween::move_to(pan, {.x = kPanLocal.x, .y = kPanLocal.y, .local = true});

    if (Object* hint = IndicatorOn.get()) hint->set_active(true);
}

}  // namespace bakery
