#include "effects/frame_image.h"

#include "platform/core/component.h"
#include "platform/render/ui.h"

namespace bakery {

UiImage& frame_image(const Ref<Object>& frame) {
    Object& object = *frame;  // throws when not set or destroyed
    auto* image = object.get_component<UiImage>();
    if (!image) throw MissingReferenceError("\"" + object.name() + "\" has no UI image");
    return *image;
}

}  // namespace bakery
