/*
 * Turns a press into the load of one fixed scene.
 */
#include "shell/back.h"

namespace bakery {

BAKERY_CLASS(back)

void back::on_press() { load_scene("SampleScene"); }

}  // namespace bakery
