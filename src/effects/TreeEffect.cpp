/*
 * Two methods form a loop: each enables one image, disables the other and books the other method
 * by name 0.1 s ahead. Starting the behaviour enters it at DoorOpenActive. The booked names match
 * those registered in describe.
 */
#include "effects/TreeEffect.h"

#include "effects/frame_image.h"
#include "platform/render/ui.h"

namespace bakery {

BAKERY_CLASS(TreeEffect)

Ref<TreeEffect> TreeEffect::Instance;

void TreeEffect::describe(ClassBuilder<TreeEffect>& c) {
    c.field("Go1", &TreeEffect::Go1);
    c.field("Go2", &TreeEffect::Go2);
    c.class_field("Instance", &TreeEffect::Instance);
    c.op("DoorOpenActive", &TreeEffect::DoorOpenActive);
    c.op("Cancleinvoke", &TreeEffect::Cancleinvoke);
    // Reached only by its own timed call.
    c.op("DoorLeftActive", &TreeEffect::DoorLeftActive);
}

void TreeEffect::setup() {
    Instance = this;
    DoorOpenActive();
}

void TreeEffect::DoorOpenActive() {
    frame_image(Go1).set_enabled(true);
    frame_image(Go2).set_enabled(false);
    invoke("DoorLeftActive", 0.1);
}

void TreeEffect::DoorLeftActive() {
    frame_image(Go2).set_enabled(true);
    frame_image(Go1).set_enabled(false);
    invoke("DoorOpenActive", 0.1);
}

// Either of the two calls may be the one pending, depending on which frame shows, so both are
// cancelled.
void TreeEffect::Cancleinvoke() {
    frame_image(Go1).set_enabled(true);
    frame_image(Go2).set_enabled(false);
    cancel_invoke("DoorOpenActive");
    cancel_invoke("DoorLeftActive");
}

}  // namespace bakery
