#include "shell/ColorCheck.h"

namespace bakery {

bool ColorCheck::browncake = false;
bool ColorCheck::PinkCake = false;
bool ColorCheck::PurpleCake = false;
bool ColorCheck::Redcake = false;
bool ColorCheck::yellowCake = false;
bool ColorCheck::Greencake = false;

BAKERY_CLASS(ColorCheck)

}  // namespace bakery
