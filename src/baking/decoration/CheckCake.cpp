#include "baking/decoration/CheckCake.h"

namespace bakery {

BAKERY_CLASS(CheckCake)

}  // namespace bakery
