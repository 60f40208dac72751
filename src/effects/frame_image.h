#pragma once
// The UI image of a picture frame that the frame-flipping effects show and hide.

#include "platform/core/ref.h"

namespace bakery {

class Object;
class UiImage;

// Throws MissingReferenceError when the frame is not set, is destroyed, or has no UI image.
UiImage& frame_image(const Ref<Object>& frame);

}  // namespace bakery
