#pragma once
// A swipe detector: on every frame the held pointer's movement since it was pressed is classified into
// directions, as bit flags (both axes at once give the diagonal values). Positions are screen pixels
// with y up (origin at the bottom-left), so "up" is up the screen.

#include "platform/core/registry.h"

namespace bakery {

enum class SwipeDirection : int {
    None = 0,
    Left = 1,
    Right = 2,
    Up = 4,
    Down = 8,
    LeftDown = 9,
    LeftUp = 5,
    RightDown = 10,
    RightUp = 6,
};

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return static_cast<SwipeDirection>(static_cast<int>(a) | static_cast<int>(b));
}

class Swipe : public Behaviour {
public:
    SwipeDirection Direction = SwipeDirection::None;  // this frame's directions

    static Swipe* Instance() { return instance.get(); }

    void setup() override;
    void step() override;
    // True when every direction of `dir` is set this frame (None always is).
    bool IsSwiping(SwipeDirection dir) const;

    void dump_state(nlohmann::json& out) const override;
    static void describe(ClassBuilder<Swipe>& c) { c.class_field("instance", &Swipe::instance); }

private:
    static Ref<Swipe> instance;  // the detector set up last
    Vec3 touchPosition{};        // where the pointer went down
    float swipeThresholdX = 20.0f;
    float swipeThresholdY = 20.0f;
};

}  // namespace bakery
