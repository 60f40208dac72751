#pragma once
// Feeds a window's mouse and finger events to Input, so that the game sees one pointer and one touch
// list whatever the device:
//   - a finger is a touch; the first finger down (while no other finger and no mouse button is down)
//     also drives the pointer, until it lifts;
//   - the left mouse button is the pointer, and while it is held also a touch (id 0), so a desktop
//     click reads as a one-finger tap;
//   - SDL copies every touch into a mouse event and, if asked, every click into a touch event; those
//     copies (SDL_TOUCH_MOUSEID, SDL_MOUSE_TOUCHID) are dropped, since the originals feed both.
// Finger positions arrive as fractions of the window and are turned into pixels of `screen` size (the whole
// window's, whatever part of it the game's view takes).

#include <map>
#include <optional>

#include <SDL.h>

#include "platform/input/input.h"

namespace bakery {

class WindowInputFeed {
public:
    static constexpr int kMouseTouchId = 0;

    // True when the event was a pointer or touch event (fed or dropped as a copy).
    bool handle(const SDL_Event& event, Input& input, Vec2 screen);

private:
    int touch_id(SDL_FingerID finger);

    std::map<SDL_FingerID, int> fingers_;  // down fingers and their touch ids
    std::optional<SDL_FingerID> primary_;  // the finger driving the pointer
    bool mouse_down_ = false;
    int next_touch_id_ = 1;
};

}  // namespace bakery
