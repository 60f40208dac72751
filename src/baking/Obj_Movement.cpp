/*
 * Runs one tween from a sequence that setup starts. The sequence picks the kind of tween, waits,
 * fills a settings object from the configured fields and hands it to the tween call for that kind.
 * Enumeration values reach the library as names, looked up in the lists below, and the same lists
 * supply the choices for the described fields.
 */
#include "baking/Obj_Movement.h"

#include <array>
#include <string_view>

#include "platform/tween/tween_system.h"

namespace bakery {

BAKERY_CLASS(Obj_Movement)

namespace {
// Each list must keep the order of its enumeration in the header, because name_of uses the value
// as an index: TransForm::rotateBy is 2 and gives "rotateBy".
constexpr std::array<std::string_view, 4> transform_names{"move", "rotateTo", "rotateBy", "scale"};
constexpr std::array<std::string_view, 3> loop_names{"loop", "pingPong", "none"};
constexpr std::array<std::string_view, 3> ease_names{"easeInBack", "easeInOutBack", "linear"};

template <std::size_t N>
std::vector<std::string> as_list(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

// The name of a value, or "" for a number outside the list (the library then refuses it).
template <class E, std::size_t N>
std::string_view name_of(E value, const std::array<std::string_view, N>& names) {
    // A negative value wraps to a very large index here, so the single upper-bound test below
    // refuses it too.
    auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}
}  // namespace

void Obj_Movement::describe(ClassBuilder<Obj_Movement>& c) {
    c.field("x", &Obj_Movement::x);
    c.field("y", &Obj_Movement::y);
    c.field("z", &Obj_Movement::z);
    c.field("time", &Obj_Movement::time);
    c.field("delay", &Obj_Movement::delay);
    c.field("waitTime", &Obj_Movement::waitTime);
    c.field("f_scale", &Obj_Movement::f_scale);
    c.field("islocal", &Obj_Movement::islocal);
    c.enum_field("LoopType", &Obj_Movement::LoopType, as_list(loop_names));
    c.enum_field("EaseType", &Obj_Movement::EaseType, as_list(ease_names));
    c.enum_field("transforms", &Obj_Movement::transforms, as_list(transform_names));
    c.sequence("play", &Obj_Movement::play);
}

void Obj_Movement::setup() { start_sequence(play(), "play"); }

Sequence Obj_Movement::play() {
    const TransForm kind = transforms;  // fixed now; the other fields are read after the wait
    // A kind outside the list ends the sequence before the wait, so no tween is started.
    if (name_of(kind, transform_names).empty()) co_return;
    co_await wait_seconds(waitTime);

    TweenSettings settings{.time = time, .delay = delay};
    settings.ease_named(name_of(EaseType, ease_names));
    settings.loop_named(name_of(LoopType, loop_names));
    switch (kind) {
        case TransForm::move:
            // Only x and y are filled in, so the `z` field has no effect on a move.
            settings.x = x;
            settings.y = y;
            settings.local = islocal;
            tween::move_to(object(), settings);
            break;
        case TransForm::rotateTo:
            settings.z = z;  // always in world space
            tween::rotate_to(object(), settings);
            break;
        case TransForm::rotateBy:
            settings.z = z;
            // `time` is handed over twice for this kind: as the time in the settings above and as
            // the speed here.
            settings.speed = time;
            settings.local = islocal;
            tween::rotate_by(object(), settings);
            break;
        case TransForm::scale:
            settings.to(f_scale);
            settings.local = islocal;
            tween::scale_to(object(), settings);
            break;
    }
}

}  // namespace bakery
