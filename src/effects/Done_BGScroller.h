#pragma once
// Slides its object to the left at `scrollSpeed` world units a second and jumps it back to where it
// started each time it has gone `tileSizeZ` units. The place comes from the game clock, not from
// summed steps, so it never drifts.

#include "platform/core/registry.h"

namespace bakery {

class Done_BGScroller : public Behaviour {
public:
    float scrollSpeed = 0;
    float tileSizeZ = 0;

    void setup() override;
    void step() override;

    static void describe(ClassBuilder<Done_BGScroller>& c) {
        c.field("scrollSpeed", &Done_BGScroller::scrollSpeed);
        c.field("tileSizeZ", &Done_BGScroller::tileSizeZ);
    }

private:
    Vec3 startPosition{};
};

}  // namespace bakery
