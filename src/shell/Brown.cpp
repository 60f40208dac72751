/*
 * Holds a class-wide flag that one operation raises.
 */
#include "shell/Brown.h"

namespace bakery {

bool Brown::browncake = false;

BAKERY_CLASS(Brown)

void Brown::selectCake() { browncake = true; }

}  // namespace bakery
