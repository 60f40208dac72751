/*
 * Translates SDL mouse and finger events into the feed calls of Input. After dropping copied
 * events, handle feeds a touch for each finger and, for the one in primary_, pointer events as
 * well; the left button feeds both kinds itself. The state kept between events in mouse_down_,
 * fingers_ and primary_ stops the mouse and a finger from pressing the pointer at the same time.
 */
#include "platform/input/window_input_feed.h"

namespace bakery {

int WindowInputFeed::touch_id(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // Counting starts at 1 because 0 is the mouse's id. Fingers A and B get 1 and 2; if A lifts
    // and C lands, C gets 3, and the count restarts only after all have lifted.
    if (fingers_.empty()) next_touch_id_ = 1;  // small ids while few fingers come and go
    int id = next_touch_id_++;
    fingers_[finger] = id;
    return id;
}

bool WindowInputFeed::handle(const SDL_Event& e, Input& in, Vec2 screen) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vec2 p{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            in.feed_pointer_move(p);
            if (mouse_down_) in.feed_touch_move(kMouseTouchId, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (mouse_down_ || primary_) return true;  // a finger already has the pointer
                mouse_down_ = true;
                in.feed_pointer_move(p);
                in.feed_pointer_down(p);
                in.feed_touch_down(kMouseTouchId, p);
            } else {
                // Pairs with the press ignored above: its release must not end a pointer held by a
                // finger.
                if (!mouse_down_) return true;
                mouse_down_ = false;
                in.feed_pointer_up(p);
                in.feed_touch_up(kMouseTouchId, p);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const SDL_FingerID finger = e.tfinger.fingerId;
            // A finger at x 0.5 on a screen 800 wide becomes pixel 400.
            Vec2 p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
            if (e.type == SDL_FINGERDOWN) {
                if (fingers_.count(finger)) return true;
                // Worked out before the touch_id call, which adds this finger to fingers_ and
                // would make the test false.
                bool first = fingers_.empty() && !mouse_down_;
                in.feed_touch_down(touch_id(finger), p);
                if (first) {
                    primary_ = finger;
                    in.feed_pointer_move(p);
                    in.feed_pointer_down(p);
                }
            } else if (e.type == SDL_FINGERMOTION) {
                auto it = fingers_.find(finger);
                if (it == fingers_.end()) return true;
                in.feed_touch_move(it->second, p);
                if (primary_ == finger) in.feed_pointer_move(p);
            } else {
                auto it = fingers_.find(finger);
                if (it == fingers_.end()) return true;
                in.feed_touch_up(it->second, p);
                // Erased only after its id has been fed, since this invalidates the iterator.
                fingers_.erase(it);
                if (primary_ == finger) {
                    // No remaining finger inherits the pointer; a new finger can take it only once
                    // fingers_ is empty.
                    primary_.reset();
                    in.feed_pointer_up(p);
                }
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace bakery
