#pragma once
// A marker behaviour the decoration scenes hold, with a sprite reference that nothing reads.

#include "platform/core/registry.h"
#include "platform/render/sprite.h"

namespace bakery {

class fillAmount : public Behaviour {
public:
    Ref<Sprite> Image;  // set in the scenes; nothing reads it

    static void describe(ClassBuilder<fillAmount>& c) { c.field("Image", &fillAmount::Image); }
};

}  // namespace bakery
