/*
 * Registers the class; all its behaviour is inherited from RotateTweenHelper.
 */
#include "effects/TweenRotateHelper.h"

namespace bakery {
BAKERY_CLASS(TweenRotateHelper)
}
