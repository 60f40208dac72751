/*
 * Advances the registered animators once a frame by the clock's delta and hands reloaded clips on
 * to them, holding them by Ref so that those no longer there are noticed and dropped.
 */
#include "platform/anim/animator_system.h"

#include <algorithm>

#include "platform/anim/animator.h"

namespace bakery {

void AnimatorSystem::add(Animator& animator) { animators_.emplace_back(animator); }

void AnimatorSystem::replace_clip(const std::shared_ptr<const AnimationClip>& clip) {
    for (const Ref<Animator>& animator : animators_)
        if (Animator* a = animator.get()) a->replace_clip(clip);
}

void AnimatorSystem::animate(Engine& engine) {
    double seconds = engine.clock().delta();
    // Animators created by an event during this pass start in the next frame.
    const std::size_t count = animators_.size();
    bool gone = false;
    // Goes by index because an event may create an animator, and add can then reallocate the
    // vector.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].get();
        if (!animator) {
            gone = true;
            continue;
        }
        if (animator->active_and_enabled() && !animator->destroying()) animator->advance(seconds);
    }
    if (gone) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace bakery
