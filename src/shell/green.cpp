/*
 * Records the green choice, then changes scene.
 */
#include "shell/green.h"

namespace bakery {

bool green::green_var = false;

BAKERY_CLASS(green)

void green::on_press() {
    // Set before the load, so bool_test finds it.
    green_var = true;
    load_scene("SampleScene 1");
}

}  // namespace bakery
