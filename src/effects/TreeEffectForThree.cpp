/*
 * Three methods form a ring: each writes the colour of all three images and then books the next by
 * name 0.25 s ahead, so a full round takes 0.75 s. The images are never disabled, only made
 * transparent.
 */
#include "effects/TreeEffectForThree.h"

#include "effects/frame_image.h"
#include "platform/render/ui.h"

namespace bakery {

BAKERY_CLASS(TreeEffectForThree)

namespace {
// The two colours differ only in alpha. They replace an image's whole colour, so a tint set
// elsewhere does not survive the first step.
constexpr Color shown{1, 1, 1, 1};
constexpr Color hidden{1, 1, 1, 0};
}  // namespace

void TreeEffectForThree::describe(ClassBuilder<TreeEffectForThree>& c) {
    c.field("Go1", &TreeEffectForThree::Go1);
    c.field("Go2", &TreeEffectForThree::Go2);
    c.field("Go3", &TreeEffectForThree::Go3);
    // Reached only by the behaviour's own timed calls.
    c.op("DoorOpenActive", &TreeEffectForThree::DoorOpenActive);
    c.op("DoorLeftActive", &TreeEffectForThree::DoorLeftActive);
    c.op("DoorLeftActive2", &TreeEffectForThree::DoorLeftActive2);
}

void TreeEffectForThree::DoorOpenActive() {
    frame_image(Go1).color = shown;
    frame_image(Go2).color = hidden;
    frame_image(Go3).color = hidden;
    invoke("DoorLeftActive", 0.25);
}

void TreeEffectForThree::DoorLeftActive() {
    frame_image(Go2).color = shown;
    frame_image(Go1).color = hidden;
    frame_image(Go3).color = hidden;
    invoke("DoorLeftActive2", 0.25);
}

void TreeEffectForThree::DoorLeftActive2() {
    frame_image(Go3).color = shown;
    frame_image(Go2).color = hidden;
    frame_image(Go1).color = hidden;
    invoke("DoorOpenActive", 0.25);
}

}  // namespace bakery
