#include "effects/effect_sprite.h"

#include "platform/core/component.h"
#include "platform/core/errors.h"
#include "platform/render/sprite.h"

namespace bakery {

void tint_sprite(Object& object, Color tint) {
    auto* sprite = object.get_component<Sprite>();
    if (!sprite) throw MissingReferenceError("\"" + object.name() + "\" has no sprite to tint");
    sprite->color = tint;
}

}  // namespace bakery
