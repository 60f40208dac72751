/*
 * Holds only the class registration; the sound operations are inline.
 */
#include "audio/AudioManagerCake.h"

namespace bakery {
BAKERY_CLASS(AudioManagerCake)
}
