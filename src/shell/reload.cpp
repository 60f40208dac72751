/*
 * Turns a press into a fresh load of the cutting scene.
 */
#include "shell/reload.h"

namespace bakery {

BAKERY_CLASS(reload)

void reload::on_press() { load_scene("cake cutt"); }

}  // namespace bakery
