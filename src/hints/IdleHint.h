#pragma once
// The idle hint: when the child has made no progress on the scene's current step for a while (`first_wait`
// seconds after the step begins, `wait_after_try` after a touch that did not do it), a hand shows the step's
// move on the thing to touch: it pokes a button, carries an ingredient to the bowl, rubs a tool over the bowl,
// slides the pan to the oven, runs along the cut, sweeps the cream bag over what is still bare. It goes at the
// first touch on the thing and comes back when the child stops again. A step that a hint of the scene's own
// shows (its `shown_by` is active) gets no hand.
//
// The hand is a UI image (`hand`, on a canvas above the game's) that lets the pointer through: it never blocks
// a touch. Its fingertip meets the thing's edge, its body stays off the thing, and it is always inside the
// window. Where the thing sits low, the hand stands above it, pointing down. While the thing is off the screen or
// under a UI image that takes the touch (a panel asking for a video, the loading cover), it waits.

#include <optional>
#include <vector>

#include "platform/core/registry.h"
#include "platform/render/ui.h"

namespace bakery {

class SceneStep;

class IdleHint : public Behaviour {
public:
    Ref<Object> hand;  // a UI element with a UiRect and a UiImage
    float first_wait = 3.0f;
    float wait_after_try = 1.5f;
    float cycle = 2.4f;  // seconds of one showing of the move; the hand rests on the thing for its first 0.3

    void setup() override;
    void step() override;
    void dump_state(nlohmann::json& out) const override;

    // Where the thing (or the place a move goes to) shows in the window: a UI element's rectangle, or the box
    // around the sprites and shapes of the object or, when it has none, of its active descendants.
    static std::optional<ScreenRect> area_of(const Engine& engine, const Object& object);

    static void describe(ClassBuilder<IdleHint>& c) {
        c.field("hand", &IdleHint::hand);
        c.field("first_wait", &IdleHint::first_wait);
        c.field("wait_after_try", &IdleHint::wait_after_try);
        c.field("cycle", &IdleHint::cycle);
    }

private:
    void show(const SceneStep& step, const ScreenRect& thing, double since);
    void hide();
    bool ready_to_show(const SceneStep& step, const std::optional<ScreenRect>& thing) const;
    SceneStep* current_step() const;
    bool reachable(const Object& thing, const ScreenRect& area) const;

    std::vector<Ref<SceneStep>> steps_;  // the scene's steps, in order, found once at setup
    Ref<SceneStep> step_;    // the step the timer counts for
    bool available_ = false;  // its thing was on the screen and free of other hints last frame
    double idle_since_ = 0;
    double wait_ = 0;
    double step_began_ = 0;  // when the thing became there to touch
    double pressed_at_ = 0;  // when the pointer last went down
    bool touching_thing_ = false;
    bool showing_ = false;
    double shown_since_ = 0;
};

}  // namespace bakery
