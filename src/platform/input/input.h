#pragma once
// Input as the game reads it on one frame: the pointer (mouse or primary touch), the touch list with
// phases, and keys. Window events and scripts feed it the same way, through the feed_* calls; the engine
// applies what was fed at the input phase of the next frame. A press and a release fed for the same frame
// are spread over two frames, as a finger gives them.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/math.h"

namespace bakery {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
    int index = 0;  // position in the touch list this frame
    int id = 0;     // stable while the finger stays down
    Vec2 position;  // screen pixels, origin top-left, y down
    Vec2 delta;     // movement since the previous frame
    TouchPhase phase = TouchPhase::began;
};

// The escape key is the Android back button.
enum class Key { escape, space, enter, left, right, up, down, f1, count };

class Input {
public:
    // Feeding.
    void feed_pointer_move(Vec2 screen);
    void feed_pointer_down(Vec2 screen);
    void feed_pointer_up(Vec2 screen);
    void feed_touch_down(int id, Vec2 screen);
    void feed_touch_move(int id, Vec2 screen);
    void feed_touch_up(int id, Vec2 screen);
    void feed_touch_cancel(int id);
    void feed_key_down(Key key);
    void feed_key_up(Key key);

    // Applies the fed events for this frame (the engine's input phase).
    void begin_frame();

    // Reading, for the current frame.
    Vec2 pointer_position() const { return pointer_; }
    bool pointer_went_down() const { return went_down_ && !taken_; }
    bool pointer_held() const { return held_ && !taken_; }
    bool pointer_came_up() const { return came_up_ && !taken_; }
    const std::vector<Touch>& touches() const { return taken_ ? no_touches_ : touches_; }
    std::size_t touch_count() const { return touches().size(); }

    // An overlay over the game (the author's inspector) takes the pointer and the touches for the rest of
    // this frame: the game sees no press, drag or release. It reads them first.
    void take_pointer() { taken_ = true; }
    bool key_went_down(Key key) const { return keys_[index(key)].went_down; }
    bool key_held(Key key) const { return keys_[index(key)].held; }
    bool key_came_up(Key key) const { return keys_[index(key)].came_up; }

private:
    enum class Kind { pointer_move, pointer_down, pointer_up, touch_down, touch_move, touch_up, touch_cancel, key_down, key_up };
    struct Event {
        Kind kind;
        Vec2 position;
        int id = 0;
        Key key = Key::escape;
    };
    struct KeyState {
        bool went_down = false, held = false, came_up = false;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    bool apply(const Event& e);  // false: the event belongs to the next frame

    std::deque<Event> fed_;
    Vec2 pointer_;
    bool went_down_ = false, held_ = false, came_up_ = false;
    std::vector<Touch> touches_;
    std::vector<Touch> no_touches_;
    bool taken_ = false;
    KeyState keys_[static_cast<std::size_t>(Key::count)];
};

}  // namespace bakery
