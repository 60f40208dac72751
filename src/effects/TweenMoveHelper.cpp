/*
 * Turns the configured fields into tween settings and hands them to the tween system. Enabling
 * records the object's world position and, unless playOnce is set, starts the tween; disabling
 * writes that position back. The direction is chosen in one place, move, which the looping and the
 * one-time variants share.
 */
#include "effects/TweenMoveHelper.h"

#include <nlohmann/json.hpp>

#include "platform/tween/tween_fields.h"
#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(TweenMoveHelper)

bool TweenMoveHelper::playTweenForOnce = true;

void TweenMoveHelper::describe(ClassBuilder<TweenMoveHelper>& c) {
    c.enum_field("EaseType", &TweenMoveHelper::EaseType, ease_type_field_names());
    c.enum_field("loopType", &TweenMoveHelper::loopType, loop_type_field_names());
    c.enum_field("toTransform", &TweenMoveHelper::toTransform, {"MoveTo", "MoveFrom"});
    c.field("time", &TweenMoveHelper::time);
    c.field("delay", &TweenMoveHelper::delay);
    c.field("EndPoint", &TweenMoveHelper::EndPoint);
    c.field("playOnce", &TweenMoveHelper::playOnce);
    c.field("islocal", &TweenMoveHelper::islocal);
    c.class_field("playTweenForOnce", &TweenMoveHelper::playTweenForOnce);
    c.op("PlayTween", &TweenMoveHelper::PlayTween);
    c.sequence("PlayTweenForOnce", &TweenMoveHelper::PlayTweenForOnce);
}

// The position is recorded before the tween starts, so that a tween which displaces the object
// cannot change what is restored later.
void TweenMoveHelper::on_enable() {
    intial = object().position();
    if (!playOnce) PlayTween();
}

// This restores a world position even when islocal makes the tween work in local space.
void TweenMoveHelper::on_disable() { object().set_position(intial); }

void TweenMoveHelper::step() {
    // The replay is never run; the flag only records that a move helper has been stepped.
    if (playTweenForOnce) playTweenForOnce = false;
}

void TweenMoveHelper::move(const TweenSettings& settings) {
    if (toTransform == ToTransform::MoveFrom)
        tween::move_from(object(), settings);
    else
        tween::move_to(object(), settings);
}

void TweenMoveHelper::PlayTween() {
    // The z of EndPoint is not passed on.
    move({.x = EndPoint.x, .y = EndPoint.y, .time = time, .delay = delay, .ease = EaseType, .loop = loopType,
          .local = islocal});
}

Sequence TweenMoveHelper::PlayTweenForOnce() {
    // The loop type is left out on purpose: a looping first move would not end before the second
    // one begins.
    move({.x = EndPoint.x, .y = EndPoint.y, .time = time, .delay = delay, .ease = EaseType, .local = islocal});
    co_await wait_seconds(time);
    // Where the object stands now, in the space the move works in.
    Vec3 here = islocal ? object().local_position() : object().position();
    move({.x = here.x, .y = here.y, .time = time, .delay = delay, .ease = EaseType, .local = islocal});
}

void TweenMoveHelper::dump_state(nlohmann::json& out) const { out["intial"] = {intial.x, intial.y, intial.z}; }

}  // namespace bakery
