#pragma once
// A dial: the player turns the object about its centre by dragging a finger around it. The object
// keeps the angle it had at the press relative to the finger, so it turns from where it stood and
// does not jump to the finger's direction.

#include "platform/core/registry.h"

namespace bakery {

class RotateAxix : public Behaviour {
public:
    void on_press() override;
    void on_drag() override;

    float base_angle() const { return baseAngle; }

    static void describe(ClassBuilder<RotateAxix>&) {}

private:
    float pointer_angle() const;  // degrees, counter-clockwise on screen from the object's centre
    float baseAngle = 0;          // the pointer's angle minus the object's, at the press
};

}  // namespace bakery
