#include "shell/PanelSwitch.h"

namespace bakery {

BAKERY_CLASS(PanelSwitch)

}  // namespace bakery
