/*
 * Registers `Sprite`, whose `describe` names the fields scenes can set.
 */
#include "platform/render/sprite.h"

namespace bakery {
BAKERY_CLASS(Sprite)
}
