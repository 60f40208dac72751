#pragma once
// One step of a scene, as its content declares it: the thing to touch, the move that does the step, where the
// move goes, a hint of the scene's own that already shows it (if any), and the condition that says the step is
// done. A scene's steps are the SceneStep components in the order of its file (usually all on one object,
// "Steps"); an author adds a step by adding one, without code.
//
// A step, once done, stays done for the rest of the scene: its condition is checked every frame and latched,
// and an `inactive` condition counts only once its object has been active in this scene (a thing that went away,
// not one still waiting to come),
// and a thing that goes away later (the bowl's pictures when the batter is poured) does not undo it. Steps may be
// done out of order (the ingredients go in in any order); the current step is the first one not done.

#include <cstddef>
#include <vector>

#include "platform/core/registry.h"
#include "platform/core/step_condition.h"

namespace bakery {

class SceneStep : public Behaviour {
public:
    // tap a button; carry an ingredient to `to`; rub a tool over `to`; slide the thing to `to`; cut along `to`;
    // sweep the thing over what of `to` is still bare (its active pieces).
    enum class Move { tap, carry, rub, slide, cut, sweep };

    Ref<Object> thing;
    Move move = Move::tap;
    Ref<Object> to;        // none for a tap
    Ref<Object> shown_by;  // a hint of the scene's own; while it is active, no other hint shows this step
    StepCondition done;

    void step() override;
    bool is_done() const { return done_; }

    // The loaded scene's steps in the order of its file.
    static std::vector<SceneStep*> in_order(const World& world);
    // Whether step `n` (from 0) of the loaded scene is done; false when the scene has no such step.
    static bool step_done(const World& world, std::size_t n);
    // The first step not done, or nothing when all are (or there are none).
    static SceneStep* current(const World& world);

    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<SceneStep>& c) {
        c.field("thing", &SceneStep::thing);
        c.enum_field("move", &SceneStep::move, {"tap", "carry", "rub", "slide", "cut", "sweep"});
        c.field("to", &SceneStep::to);
        c.field("shown_by", &SceneStep::shown_by);
        c.field("done", &SceneStep::done);
    }

private:
    bool done_ = false;
    bool seen_active_ = false;  // the object of an `inactive` condition has been active
};

}  // namespace bakery
