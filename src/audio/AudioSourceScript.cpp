/*
 * Holds only the class registration; setup is inline.
 */
#include "audio/AudioSourceScript.h"

namespace bakery {
BAKERY_CLASS(AudioSourceScript)
}
