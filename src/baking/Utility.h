#pragma once
// Input and hit-testing helpers, all class-wide: whether exactly one finger is down and where, the
// phase of a touch, whether a tap began on a given 2D shape, and which shape lies in a shape's box.
// The latest results stay in the class-wide fields.

#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/input/touch_phase_field.h"
#include "platform/physics/layers.h"

namespace bakery {

class Shape2D;

class Utility : public Behaviour {
public:
    static bool status;                        // result of the latest click test
    static TouchPhase touchPhase;              // phase read by the latest getTouched_Phase2D
    static Vec2 vector2D_getPositonVector2;    // latest world position of a single touch

    // True when exactly one touch has just begun and the point query at the pointer reports this shape.
    static bool isClicked_2D(Shape2D& collider2D);
    // The same, with the point query limited to the layers of `layer`.
    static bool isClicked_2Dlayer(Shape2D& collider2D, LayerMask layer);
    // Exactly one touch on the screen.
    static bool isTouched(const Engine& engine);
    // The world position of the single touch, or the latest one found.
    static Vec2 getPositionVector2(const Engine& engine);
    // The phase of touch number `touchedIndex`; throws std::out_of_range for an index at or above the
    // touch count.
    static TouchPhase getTouched_Phase2D(const Engine& engine, int touchedIndex);
    // The shape the area query over the box centred on the shape's object reports (possibly the
    // shape itself); throws MissingReferenceError when no shape is given.
    static Shape2D* getCollider2DFromOverlapArea(Shape2D* pCollider2D, LayerMask layerToDetect);

    static void describe(ClassBuilder<Utility>& c) {
        c.class_field("status", &Utility::status);
        c.class_field("touchPhase", &Utility::touchPhase);
        c.class_field("vector2D_getPositonVector2", &Utility::vector2D_getPositonVector2);
    }
};

}  // namespace bakery
