/*
 * Holds the BAKERY_CLASS line for BoxShape3D, whose fields are described in its header.
 */
#include "platform/physics/box_shape_3d.h"

namespace bakery {
BAKERY_CLASS(BoxShape3D)
}
