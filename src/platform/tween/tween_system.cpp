/*
 * Drives both tween libraries from the engine's frame and offers free functions that act on one
 * object. Each function goes from the object through its world to the engine, finds the installed
 * TweenSystem there and hands the call to a library that system owns. The system must therefore be
 * installed before the first call, even for pause, stop or count.
 */
#include "platform/tween/tween_system.h"

#include <stdexcept>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace bakery {

void TweenSystem::animate(Engine& engine) {
    // The delta is read once, so both libraries advance by the same length of time.
    const double seconds = engine.clock().delta();
    tweens_.advance(engine.world(), seconds);
    fluent_.advance(engine.world(), seconds);
}

TweenSystem& TweenSystem::of(const Engine& engine) {
    // Looked up on every call instead of being cached, so objects in different engines each reach
    // their own system.
    if (auto* system = engine.system<TweenSystem>()) return *system;
    throw std::logic_error("no tween system is installed in this engine");
}

namespace {
TweenLibrary& library_of(const Object& object) { return TweenSystem::of(object.world().engine()).tweens(); }
}  // namespace

namespace tween {
void move_to(Object& o, const TweenSettings& s) { library_of(o).start(o, TweenAction::move_to, s); }
void move_from(Object& o, const TweenSettings& s) { library_of(o).start(o, TweenAction::move_from, s); }
void rotate_to(Object& o, const TweenSettings& s) { library_of(o).start(o, TweenAction::rotate_to, s); }
void rotate_from(Object& o, const TweenSettings& s) { library_of(o).start(o, TweenAction::rotate_from, s); }
void rotate_by(Object& o, const TweenSettings& s) { library_of(o).start(o, TweenAction::rotate_by, s); }
void scale_to(Object& o, const TweenSettings& s) { library_of(o).start(o, TweenAction::scale_to, s); }
void scale_from(Object& o, const TweenSettings& s) { library_of(o).start(o, TweenAction::scale_from, s); }
void pause(const Object& o) { library_of(o).pause(o); }
void resume(const Object& o) { library_of(o).resume(o); }
void stop(const Object& o) { library_of(o).stop(o); }
std::size_t count(const Object& o) { return library_of(o).count(o); }
}  // namespace tween

namespace fluent {
FluentTween move_local_x(Object& object, float to, double duration) {
    return TweenSystem::of(object.world().engine()).fluent().move_local_x(object, to, duration);
}
}  // namespace fluent

}  // namespace bakery
