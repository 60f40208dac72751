/*
 * Holds just the class macro for CupCakeLiquid and defines no methods.
 */
#include "baking/decoration/CupCakeLiquid.h"

namespace bakery {

BAKERY_CLASS(CupCakeLiquid)

}  // namespace bakery
