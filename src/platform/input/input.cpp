/*
 * Queues device events as they are fed and turns them, once per frame, into the pointer, touch and
 * key state that the game reads. The feed calls only append to one queue; begin_frame clears last
 * frame's edges, then hands the events to apply in the order they came until one is refused. A
 * refused event stays at the front and is tried again on the next frame, so a press or release is
 * visible for a whole frame before its opposite can replace it.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace bakery {

void Input::feed_pointer_move(Vec2 p) { fed_.push_back({Kind::pointer_move, p}); }
void Input::feed_pointer_down(Vec2 p) { fed_.push_back({Kind::pointer_down, p}); }
void Input::feed_pointer_up(Vec2 p) { fed_.push_back({Kind::pointer_up, p}); }
void Input::feed_touch_down(int id, Vec2 p) { fed_.push_back({Kind::touch_down, p, id}); }
void Input::feed_touch_move(int id, Vec2 p) { fed_.push_back({Kind::touch_move, p, id}); }
void Input::feed_touch_up(int id, Vec2 p) { fed_.push_back({Kind::touch_up, p, id}); }
void Input::feed_touch_cancel(int id) { fed_.push_back({Kind::touch_cancel, {}, id}); }
void Input::feed_key_down(Key key) { fed_.push_back({Kind::key_down, {}, 0, key}); }
void Input::feed_key_up(Key key) { fed_.push_back({Kind::key_up, {}, 0, key}); }

void Input::begin_frame() {
    went_down_ = came_up_ = false;
    taken_ = false;
    for (auto& k : keys_) k.went_down = k.came_up = false;
    // Touches that ended last frame leave the list; the others stand still unless moved below.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled; });
    // Must follow the erase, which needs the phases of last frame.
    for (auto& t : touches_) {
        t.phase = TouchPhase::stationary;
        t.delta = {};
    }
    // One refusal stops the whole queue, even for other devices, which keeps the events in order.
    // Down, up, down fed together take three frames: the first down, then the up, then the second
    // down.
    while (!fed_.empty()) {
        if (!apply(fed_.front())) break;
        fed_.pop_front();
    }
    // Erased and added touches change the positions in the list, so the numbering comes last.
    for (std::size_t i = 0; i < touches_.size(); ++i) touches_[i].index = static_cast<int>(i);
}

bool Input::apply(const Event& e) {
    auto find_touch = [&](int id) {
        return std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    };
    switch (e.kind) {
        case Kind::pointer_move:
            // A move after the release waits, so the release frame still reports where the button
            // came up.
            if (came_up_) return false;
            pointer_ = e.position;
            return true;
        case Kind::pointer_down:
            if (went_down_ || came_up_) return false;
            if (held_) return true;  // already down: a duplicate
            pointer_ = e.position;
            went_down_ = held_ = true;
            return true;
        case Kind::pointer_up:
            if (went_down_) return false;  // release on the next frame
            if (!held_) return true;
            pointer_ = e.position;
            held_ = false;
            came_up_ = true;
            return true;
        case Kind::touch_down: {
            auto it = find_touch(e.id);
            if (it != touches_.end()) return false;  // lifted this frame; the new press is next frame's
            touches_.push_back({0, e.id, e.position, {}, TouchPhase::began});
            return true;
        }
        case Kind::touch_move: {
            auto it = find_touch(e.id);
            if (it == touches_.end()) return true;
            if (it->phase == TouchPhase::ended || it->phase == TouchPhase::cancelled) return false;
            // A new touch stays began even when it moves within its first frame, so its start is
            // not lost to the reader.
            if (it->phase != TouchPhase::began) it->phase = TouchPhase::moved;
            // Several moves in one frame add up: x going from 10 to 15 to 12 gives 5 - 3 = 2.
            it->delta = it->delta + (e.position - it->position);
            it->position = e.position;
            return true;
        }
        case Kind::touch_up:
        case Kind::touch_cancel: {
            auto it = find_touch(e.id);
            if (it == touches_.end()) return true;
            if (it->phase == TouchPhase::began) return false;  // a touch lasts at least one frame
            // A cancel is fed without a position, so the touch keeps its last one.
            if (e.kind == Kind::touch_up) {
                it->delta = it->delta + (e.position - it->position);
                it->position = e.position;
            }
            it->phase = e.kind == Kind::touch_up ? TouchPhase::ended : TouchPhase::cancelled;
            return true;
        }
        case Kind::key_down: {
            auto& k = keys_[index(e.key)];
            if (k.came_up) return false;
            if (k.held) return true;  // key repeat
            k.went_down = k.held = true;
            return true;
        }
        case Kind::key_up: {
            auto& k = keys_[index(e.key)];
            if (k.went_down) return false;
            if (!k.held) return true;
            k.held = false;
            k.came_up = true;
            return true;
        }
    }
    return true;
}

}  // namespace bakery
