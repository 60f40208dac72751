#pragma once
// Pointer events over 2D shapes: press, drag and release, delivered to every behaviour of one object
// (enabled, set up, on an active object):
//   press    on the frame the primary button goes down, to the object whose 2D shape is under the
//            pointer (the main camera turns the pointer into a world point); where shapes overlap, the
//            physics topmost rule picks one: nearest the camera, then highest sorting order, then the
//            shape that joined last. Trigger shapes take presses too.
//   drag     on every later frame while the button stays down, to the same object, wherever the
//            pointer is;
//   release  on the frame the button comes up, to the same object, wherever the pointer is.
// A press that the UI took (UiClickSystem::took_press) reaches no shape. With no main camera or no
// physics system, nothing is pressed. An object destroyed while pressed gets nothing more. Add this
// system after the UI click system.

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace bakery {

class ShapePointerEvents : public EngineSystem {
public:
    void pointer_events(Engine& engine) override;

    // The object the held press went to, or nullptr.
    Object* pressed() const { return pressed_.get(); }
    // The object whose 2D shape is under a screen point, by the rule above, or nullptr.
    static Object* object_at(Engine& engine, Vec2 screen);

private:
    Ref<Object> pressed_;
};

}  // namespace bakery
