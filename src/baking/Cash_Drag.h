#pragma once
// A draggable item that keeps the grab point under the finger (the offset drag, shifted 0.2 left and
// 0.5 up, at depth 0), is lifted far above the scene while held, pauses its tweens, and shows its twin
// (the object named like it followed by " (1)") half see-through meanwhile. Releasing puts it back
// where it stood before its first frame.

#include "baking/action_event.h"
#include "baking/drag_models.h"
#include "platform/core/registry.h"

namespace bakery {

class Cash_Drag : public Behaviour {
public:
    Vec3 pos;           // world position before the first frame
    int sortOrder = 0;  // sprite order before the first frame
    ActionEvent ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    Ref<Object> OriginalObject;   // set in the scenes; nothing reads it
    Ref<Object> IndicationObject; // set in the scenes; nothing reads it

    static Ref<Cash_Drag> instance;  // the one set up last; nothing reads it

    static constexpr int kHeldOrder = 300;
    static constexpr float kShiftX = -0.2f;
    static constexpr float kShiftY = 0.5f;

    void setup() override;
    void on_press() override;
    void on_drag() override;
    void on_release() override;

    // Moves the hint arrow "Arrow" to (pX, pY, 0) and starts its bounce afresh there.
    void downArrow(float pX, float pY);

    static void describe(ClassBuilder<Cash_Drag>& c);

private:
    Object& twin();

    Vec3 screenPoint{};  // its depth, 0, is the depth the pointer is turned at
    drag::OffsetDrag offset;
    float value1 = 0;    // nothing reads it
};

}  // namespace bakery
