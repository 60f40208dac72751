/*
 * Latches each step's condition frame by frame and finds the current step by walking the world's
 * objects afresh on every call, with no list stored here.
 */
#include "hints/SceneStep.h"

#include "platform/core/world.h"

namespace bakery {

BAKERY_CLASS(SceneStep)

void SceneStep::step() {
    if (done_) return;
    if (done.kind == StepCondition::Kind::inactive) {
        for (const Ref<Object>& o : done.objects)
            if (o && o->active()) seen_active_ = true;
        if (!seen_active_) return;
    }
    if (done.met(world())) done_ = true;
}

std::vector<SceneStep*> SceneStep::in_order(const World& world) {
    std::vector<SceneStep*> steps;
    world.for_each_object([&](Object& o) {
        // Steps on kept objects are left out, so they do not shift the positions that step_done()
        // counts.
        if (o.kept()) return;
        for (SceneStep* s : o.get_components<SceneStep>())
            if (!s->destroying()) steps.push_back(s);
    });
    return steps;
}

bool SceneStep::step_done(const World& world, std::size_t n) {
    std::vector<SceneStep*> steps = in_order(world);
    // With two steps, n = 2 fails the size test before the index is read.
    return n < steps.size() && steps[n]->is_done();
}

SceneStep* SceneStep::current(const World& world) {
    for (SceneStep* s : in_order(world))
        if (!s->is_done()) return s;
    return nullptr;
}

void SceneStep::dump_state(nlohmann::json& out) const { out["done"] = done_; }

}  // namespace bakery
