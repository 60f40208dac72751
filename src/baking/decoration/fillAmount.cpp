#include "baking/decoration/fillAmount.h"

namespace bakery {

BAKERY_CLASS(fillAmount)

}  // namespace bakery
