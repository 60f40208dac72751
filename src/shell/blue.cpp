/*
 * Records the blue choice, then changes scene.
 */
#include "shell/blue.h"

namespace bakery {

// Static, so it outlives the scene change.
bool blue::blue_var = false;

BAKERY_CLASS(blue)

void blue::on_press() {
    blue_var = true;
    load_scene("SampleScene 1");
}

}  // namespace bakery
