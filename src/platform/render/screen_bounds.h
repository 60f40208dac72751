#pragma once
// Where an object shows in the window, in pixels (origin top-left, y down): the box around its sprite and
// its 2D shapes as the main camera sees them, or a UI element's rectangle. Tests aim and check by these,
// and the idle hint places its hand by them.

#include <optional>

#include "platform/render/ui.h"

namespace bakery {

class Engine;
class Object;

// The box around the object's own sprite and enabled 2D shapes, seen by the main camera; nothing when it
// has neither, or the scene has no main camera.
std::optional<ScreenRect> screen_bounds(const Engine& engine, const Object& object);

// The rectangle of a UI element (an object with a UiRect under a canvas); nothing for any other object.
std::optional<ScreenRect> ui_element_rect(const Engine& engine, const Object& object);

// The smallest rectangle holding both.
ScreenRect united(const ScreenRect& a, const ScreenRect& b);

}  // namespace bakery
