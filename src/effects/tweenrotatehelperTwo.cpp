/*
 * Registers the second scene name; the behaviour comes from RotateTweenHelper.
 */
#include "effects/tweenrotatehelperTwo.h"

namespace bakery {
BAKERY_CLASS(tweenrotatehelperTwo)
}
