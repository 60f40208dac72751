/*
 * Registers `SpriteMask`, whose `describe` names the fields scenes can set.
 */
#include "platform/render/sprite_mask.h"

namespace bakery {
BAKERY_CLASS(SpriteMask)
}
