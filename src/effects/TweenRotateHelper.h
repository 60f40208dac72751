#pragma once
// The oven's turn: turns its object once in its life by its configured rotation tween (see
// rotate_tween_helper.h).

#include "effects/rotate_tween_helper.h"

namespace bakery {

class TweenRotateHelper : public RotateTweenHelper {
public:
    static void describe(ClassBuilder<TweenRotateHelper>& c) { c.inherit<RotateTweenHelper>(); }
};

}  // namespace bakery
