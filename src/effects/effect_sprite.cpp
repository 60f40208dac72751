/*
 * Looks the sprite up on every call and keeps no reference, so a missing sprite is reported by
 * object name at once.
 */
#include "effects/effect_sprite.h"

#include "platform/core/component.h"
#include "platform/core/errors.h"
#include "platform/render/toolkit_sprite.h"

namespace bakery {

void tint_sprite(Object& object, Color tint) {
    auto* sprite = object.get_component<ToolkitSprite>();
    if (!sprite) throw MissingReferenceError("\"" + object.name() + "\" has no toolkit sprite to tint");
    sprite->set_tint(tint);
}

}  // namespace bakery
