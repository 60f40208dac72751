#pragma once
// The step after the first beating, and the one after the second.
//
// `CocoCom`: in "Chocolate Cake" the cocoa comes (the hub's Items entry 5); in the other cakes the bowl
// moves aside to a fixed local position and the colour panel opens.
// `animatorStopAfterBeater`: the stirring animations stop, the bowl ("Bowl") becomes draggable for
// pouring, and the pan slides in.

#include "platform/core/registry.h"

namespace bakery {

class cocoCome : public Behaviour {
public:
    Ref<Object> next;         // carries an animator stopped after the second beating
    Ref<Object> PanCome;      // the pan
    Ref<Object> IndicatorOn;  // optional: a hint shown when the pan comes

    static constexpr Vec3 kBowlAsideLocal{5.33f, -1.03f, -19.221f};
    static constexpr Vec2 kPanLocal{8.17f, -1.06f};

    void CocoCom();
    void animatorStopAfterBeater();

    static void describe(ClassBuilder<cocoCome>& c);
};

}  // namespace bakery
