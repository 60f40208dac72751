#pragma once
// The tweening libraries as a platform system: both advance in the animate phase of every frame, by
// the frame's length. Behaviours reach them through the short forms below, which find the system of
// the object's engine (std::logic_error when the engine has none installed).

#include "platform/core/engine.h"
#include "platform/tween/fluent_tween.h"
#include "platform/tween/tween_library.h"

namespace bakery {

class TweenSystem : public EngineSystem {
public:
    void animate(Engine& engine) override;

    TweenLibrary& tweens() { return tweens_; }
    const TweenLibrary& tweens() const { return tweens_; }
    FluentLibrary& fluent() { return fluent_; }
    const FluentLibrary& fluent() const { return fluent_; }

    // The engine's tween system; throws std::logic_error when it has none.
    static TweenSystem& of(const Engine& engine);

private:
    TweenLibrary tweens_;
    FluentLibrary fluent_;
};

// The first library, for one object. Each start throws std::invalid_argument for a bad settings.
namespace tween {
void move_to(Object& object, const TweenSettings& settings);
void move_from(Object& object, const TweenSettings& settings);
void rotate_to(Object& object, const TweenSettings& settings);
void rotate_from(Object& object, const TweenSettings& settings);
void rotate_by(Object& object, const TweenSettings& settings);
void scale_to(Object& object, const TweenSettings& settings);
void scale_from(Object& object, const TweenSettings& settings);
void pause(const Object& object);
void resume(const Object& object);
void stop(const Object& object);
std::size_t count(const Object& object);
}  // namespace tween

// The second library.
namespace fluent {
FluentTween move_local_x(Object& object, float to, double duration);
}  // namespace fluent

}  // namespace bakery
