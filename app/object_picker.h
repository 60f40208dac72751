#pragma once
// Which object is under a point of the screen, as the author's inspector picks it: the one drawn topmost
// (UI elements over the world, then sprites in the order they are drawn), and the screen rectangles that
// outline what was picked: the box of its sprite or UI element, and that of its 2D shape.

#include <optional>

#include "platform/core/math.h"
#include "platform/render/ui.h"

namespace bakery {

class Engine;
class Object;

class ObjectPicker {
public:
    // The object drawn topmost at `screen`; `leave_out` (the inspector's own canvas) and what is under it
    // do not count. nullptr when nothing is drawn there.
    static Object* pick(const Engine& engine, Vec2 screen, const Object* leave_out);
    // The screen box of what the object draws (its UI rectangle or its sprite); nullopt when it draws none.
    static std::optional<ScreenRect> drawn_bounds(const Engine& engine, const Object& object);
    // The screen box of the object's 2D shape, and whether the shape is round; nullopt without one.
    static std::optional<ScreenRect> shape_bounds(const Engine& engine, const Object& object, bool& round);
};

}  // namespace bakery
