#pragma once
// The tinted sprite that the blinking effects colour: the sprite toolkit's sprite on their own object.

#include "platform/core/math.h"

namespace bakery {

class Object;

// Sets the tint of the object's toolkit sprite; throws MissingReferenceError when it has none.
void tint_sprite(Object& object, Color tint);

}  // namespace bakery
