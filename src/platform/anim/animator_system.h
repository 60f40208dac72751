#pragma once
// Animators as a platform system: in the animate phase (after the tweens) every animator with states that
// is on, on an active object, moves on by the frame's length, in the order the animators were created.

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace bakery {

class Animator;
struct AnimationClip;

class AnimatorSystem : public EngineSystem {
public:
    void animate(Engine& engine) override;
    FramePhase animate_phase() const override { return FramePhase::animators; }
    // Called by an animator with states when it is created.
    void add(Animator& animator);
    std::size_t count() const { return animators_.size(); }
    // Every animator playing a clip of this clip's name takes it (the clip's file was read again).
    void replace_clip(const std::shared_ptr<const AnimationClip>& clip);

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace bakery
