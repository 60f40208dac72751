/*
 * Records the orange choice, then changes scene.
 */
#include "shell/orange.h"

namespace bakery {

bool orange::orange_var = false;

BAKERY_CLASS(orange)

void orange::on_press() {
    // Set before the load, so bool_test finds it.
    orange_var = true;
    load_scene("SampleScene 1");
}

}  // namespace bakery
