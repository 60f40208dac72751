#pragma once
// A second class of the same rotation helper, with its own name in the scenes (see
// rotate_tween_helper.h).

#include "effects/rotate_tween_helper.h"

namespace bakery {

class tweenrotatehelperTwo : public RotateTweenHelper {
public:
    static void describe(ClassBuilder<tweenrotatehelperTwo>& c) { c.inherit<RotateTweenHelper>(); }
};

}  // namespace bakery
