#include "platform/tween/tween_library.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/tween/ease_curves.h"

namespace bakery {

namespace {

// Sums of frame lengths are not exact; a pass that is this close to its end has reached it.
constexpr double kTimeEpsilon = 1e-9;

constexpr unsigned char kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = kAxisX | kAxisY | kAxisZ;

constexpr std::size_t kPrefetchAhead = 8;

Vec3 replace_axes(Vec3 base, Vec3 with, unsigned char axes) {
    if (axes & kAxisX) base.x = with.x;
    if (axes & kAxisY) base.y = with.y;
    if (axes & kAxisZ) base.z = with.z;
    return base;
}

float& axis_of(Vec3& v, unsigned char axis_bit) { return axis_bit == kAxisX ? v.x : axis_bit == kAxisY ? v.y : v.z; }

// Exactly b at p = 1 and exactly a at p = 0 (the ends of every curve are exact), plain arithmetic between.
inline float mix(float a, float b, float p) { return p == 1.0f ? b : a + (b - a) * p; }
inline Vec3 lerp(Vec3 a, Vec3 b, float p) { return {mix(a.x, b.x, p), mix(a.y, b.y, p), mix(a.z, b.z, p)}; }

}  // namespace

// ---- reading and writing the object ----------------------------------------------------------------

Vec3 TweenLibrary::read(const Object& object, Property property, bool local) {
    local = local || !object.parent();  // a root object's world values are its local ones
    switch (property) {
        case Property::position: return local ? object.local_position() : object.position();
        case Property::rotation: return local ? object.local_rotation() : object.rotation();
        case Property::scale: return object.local_scale();
    }
    return {};
}

void TweenLibrary::write(Object& object, Property property, bool local, unsigned char axes, Vec3 value) {
    // Only the axes the tween names: the others keep whatever they hold now.
    local = local || !object.parent();
    Vec3 v = axes == kAllAxes ? value : replace_axes(read(object, property, local), value, axes);
    switch (property) {
        case Property::position:
            if (local)
                object.set_local_position(v);
            else
                object.set_position(v);
            break;
        case Property::rotation:
            if (local)
                object.set_local_rotation(v);
            else
                object.set_rotation(v);
            break;
        case Property::scale: object.set_local_scale(v); break;
    }
}

void TweenLibrary::write_world_axis(Object& object, Property property, unsigned char axis, float value) {
    // World space under a parent: through the parent's transform.
    Vec3 v = read(object, property, false);
    axis_of(v, axis) = value;
    write(object, property, false, kAllAxes, v);
}

void TweenLibrary::set_ends(AxisTrack& t, Vec3 start, Vec3 end) {
    t.from = axis_of(start, t.axes);
    t.to = axis_of(end, t.axes);
}
void TweenLibrary::set_ends(VectorTrack& t, Vec3 start, Vec3 end) {
    t.from = start;
    t.to = end;
}

// Local space, or a root object (whose world values are its local ones): straight into the object.
[[gnu::always_inline]] inline void TweenLibrary::put(AxisTrack& t, float p) {
    const float value = mix(t.from, t.to, p);
    if (t.local || !t.object->parent()) [[likely]]
        *t.value = value;
    else
        write_world_axis(*t.object, t.property, t.axes, value);
}
[[gnu::always_inline]] inline void TweenLibrary::put(VectorTrack& t, float p) {
    const Vec3 value = lerp(t.from, t.to, p);
    if (!t.local && t.object->parent()) {
        write(*t.object, t.property, false, t.axes, value);
        return;
    }
    // Only the axes the tween names: the others keep whatever they hold now.
    Vec3& v = *t.value;
    if (t.axes == kAllAxes) {
        v = value;
        return;
    }
    if (t.axes & kAxisX) v.x = value.x;
    if (t.axes & kAxisY) v.y = value.y;
    if (t.axes & kAxisZ) v.z = value.z;
}

double TweenLibrary::distance(const AxisTrack& t) {
    Vec3 d{};
    axis_of(d, t.axes) = t.to - t.from;
    return d.length();
}
double TweenLibrary::distance(const VectorTrack& t) {
    const Vec3 d = t.to - t.from;
    return Vec3{t.axes & kAxisX ? d.x : 0.0f, t.axes & kAxisY ? d.y : 0.0f, t.axes & kAxisZ ? d.z : 0.0f}.length();
}

// ---- starting --------------------------------------------------------------------------------------

void TweenLibrary::start(Object& object, TweenAction action, const TweenSettings& settings) {
    settings.check();
    Property property = Property::position;
    bool from = false, by = false;
    switch (action) {
        case TweenAction::move_to: property = Property::position; break;
        case TweenAction::move_from: property = Property::position; from = true; break;
        case TweenAction::rotate_to: property = Property::rotation; break;
        case TweenAction::rotate_from: property = Property::rotation; from = true; break;
        case TweenAction::rotate_by: property = Property::rotation; by = true; break;
        case TweenAction::scale_to: property = Property::scale; break;
        case TweenAction::scale_from: property = Property::scale; from = true; break;
    }
    const auto axes =
        static_cast<unsigned char>((settings.x ? kAxisX : 0) | (settings.y ? kAxisY : 0) | (settings.z ? kAxisZ : 0));
    const auto slot_index = static_cast<std::size_t>(property);

    // One tween per property of an object: the new one takes over.
    if (Setup* old = setup_of(object, slot_index)) track_of(*old)->hold |= ended;

    std::uint32_t id;
    if (!free_setups_.empty()) {
        id = free_setups_.back();
        free_setups_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(setups_.size());
        setups_.emplace_back();
    }
    Setup& s = setups_[id];
    s.on_complete = settings.on_complete.empty() ? nullptr : std::make_unique<std::string>(settings.on_complete);
    s.given = {settings.x.value_or(0), settings.y.value_or(0), settings.z.value_or(0)};
    s.delay_left = settings.delay;
    s.head_start = settings.elapsed;
    s.speed = settings.speed.value_or(0);
    s.order = next_order_++;
    s.ease = settings.ease;
    s.property = property;
    s.vector = std::popcount(axes) != 1;
    s.by = by;
    s.from = from;
    s.in_use = true;
    object.set_tween_slot(slot_index, id + 1);

    auto fill = [&](auto& list) {
        auto& t = list.emplace_back();
        t.object = &object;
        t.life = object.lifeline();
        t.elapsed = 0;
        t.duration = settings.time;
        t.id = id;
        t.property = property;
        t.axes = axes;
        t.once = settings.loop == LoopType::none;
        t.ping_pong = settings.loop == LoopType::pingPong;
        t.local = property == Property::scale || settings.local;
        t.hold = waiting;
        Vec3& value = object.local_value(slot_index);
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(t)>, AxisTrack>)
            t.value = &axis_of(value, axes);
        else
            t.value = &value;
        s.index = static_cast<std::uint32_t>(list.size() - 1);
        if (from) {
            // The object takes the given values at once and will travel back to those it has now.
            const Vec3 end = read(object, property, t.local);
            const Vec3 start = replace_axes(end, s.given, axes);
            write(object, property, t.local, axes, start);
            set_ends(t, start, end);
            if (s.speed > 0) t.duration = distance(t) / s.speed;
        }
    };
    const auto ease = static_cast<std::size_t>(settings.ease);
    if (s.vector)
        fill(vector_tracks_[ease]);
    else
        fill(axis_tracks_[ease]);
}

template <class T>
void TweenLibrary::begin(T& t, Setup& s) {
    t.hold &= static_cast<unsigned char>(~waiting);
    if (s.from) return;  // fixed at the start
    const Vec3 start = read(*t.object, t.property, t.local);
    const Vec3 end = s.by ? replace_axes(start, start + s.given, t.axes) : replace_axes(start, s.given, t.axes);
    set_ends(t, start, end);
    if (s.speed > 0) t.duration = distance(t) / s.speed;
}

template <class T>
bool TweenLibrary::leave_delay(T& t, double& step) {
    Setup& s = setups_[t.id];
    if (s.delay_left > 0) {
        if (step + kTimeEpsilon < s.delay_left) {
            s.delay_left -= step;
            return false;
        }
        step = std::max(0.0, step - s.delay_left);  // the rest of the frame goes to the first pass
        s.delay_left = 0;
    }
    begin(t, s);
    step += s.head_start;
    return true;
}

template <class T>
[[gnu::noinline]] bool TweenLibrary::ready(T& t, double& step, bool& any_ended) {
    if (t.hold & ended) {
        any_ended = true;
        return false;
    }
    if (!t.life.alive()) {
        t.hold |= ended;  // its object is gone: end quietly
        any_ended = true;
        return false;
    }
    if ((t.hold & paused) || !t.object->active()) return false;
    return !(t.hold & waiting) || leave_delay(t, step);
}

// A pass has run to its end (or the tween has no length): the tween ends, or the next pass begins
// with the time left over.
template <EaseType E, class T>
[[gnu::noinline]] bool TweenLibrary::end_of_pass(T& t) {
    if (t.duration <= 0 || t.once) {
        put(t, static_cast<float>(ease_progress_of<E>(1.0)));  // for `punch` that is the start again
        t.hold |= ended;
        queue_completion(t);
        return true;
    }
    const double passes = std::floor((t.elapsed + kTimeEpsilon) / t.duration);
    t.elapsed = std::max(0.0, t.elapsed - passes * t.duration);
    if (t.ping_pong && std::fmod(passes, 2.0) == 1.0) std::swap(t.from, t.to);
    return false;
}

void TweenLibrary::queue_completion(const Track& t) {
    Setup& s = setups_[t.id];
    if (s.on_complete) completions_.push_back({t.object, t.life, std::move(*s.on_complete), s.order});
}

template <EaseType E, class T>
bool TweenLibrary::advance_kind(std::vector<T>& tracks, double seconds) {
    bool any_ended = false;
    const std::size_t count = tracks.size();
    T* const data = tracks.data();
    for (std::size_t i = 0; i < count; ++i) {
        T& t = data[i];
        // The objects are scattered over the heap: ask for a later tween's object early (what a tween
        // reads and writes of it is within its first 64 bytes, which may lie across two cache lines).
        if (i + kPrefetchAhead < count) {
            const char* later = reinterpret_cast<const char*>(data[i + kPrefetchAhead].object);
            __builtin_prefetch(later);
            __builtin_prefetch(later + 63);
        }
        double step = seconds;
        if (t.hold != 0 || !t.life.alive()) [[unlikely]] {
            if (!ready(t, step, any_ended)) continue;
        } else if (!t.object->active()) [[unlikely]] {
            continue;  // waits where it is
        }
        t.elapsed += step;
        if (t.elapsed + kTimeEpsilon >= t.duration) [[unlikely]] {  // also a tween of no length
            if (end_of_pass<E>(t)) {
                any_ended = true;
                continue;
            }
        }
        put(t, static_cast<float>(ease_progress_of<E>(t.elapsed / t.duration)));
    }
    return any_ended;
}

void TweenLibrary::advance(World& world, double seconds) {
    static_assert(sizeof(AxisTrack) <= 56 && sizeof(VectorTrack) <= 72, "a running tween's per-frame data is small");
    for (int e = 0; e < ease_type_count; ++e) {
        auto& axis = axis_tracks_[e];
        auto& vector = vector_tracks_[e];
        if (axis.empty() && vector.empty()) continue;
        with_ease(static_cast<EaseType>(e), [&](auto ease) {
            constexpr EaseType E = decltype(ease)::value;
            if (!axis.empty() && advance_kind<E>(axis, seconds)) remove_ended(axis);
            if (!vector.empty() && advance_kind<E>(vector, seconds)) remove_ended(vector);
        });
    }

    // Completion calls run once every tween has moved, in the order the tweens were started: they may
    // start or stop tweens.
    if (completions_.size() > 1)
        std::sort(completions_.begin(), completions_.end(),
                  [](const Completion& a, const Completion& b) { return a.order < b.order; });
    for (std::size_t i = 0; i < completions_.size(); ++i) {
        Completion& c = completions_[i];
        if (c.life.alive()) world.send_message(*c.object, c.operation);
    }
    completions_.clear();
}

template <class T>
void TweenLibrary::remove_ended(std::vector<T>& tracks) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        T& t = tracks[i];
        if (t.hold & ended) {
            Setup& s = setups_[t.id];
            // Only a live object can be told; and only if this is still the tween it knows of.
            const auto slot = static_cast<std::size_t>(t.property);
            if (t.life.alive() && t.object->tween_slot(slot) == t.id + 1) t.object->set_tween_slot(slot, 0);
            s.in_use = false;
            s.on_complete.reset();
            free_setups_.push_back(t.id);
            continue;
        }
        if (kept != i) tracks[kept] = t;
        setups_[t.id].index = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    tracks.resize(kept);
}

// ---- by object -------------------------------------------------------------------------------------

TweenLibrary::Track* TweenLibrary::track_of(const Setup& s) {
    const auto ease = static_cast<std::size_t>(s.ease);
    if (s.vector) return &vector_tracks_[ease][s.index];
    return &axis_tracks_[ease][s.index];
}

TweenLibrary::Setup* TweenLibrary::setup_of(const Object& object, std::size_t property) {
    const std::uint32_t slot = object.tween_slot(property);
    if (slot == 0 || slot > setups_.size()) return nullptr;
    Setup& s = setups_[slot - 1];
    // The slot may be another library's, or an ended tween's whose record has gone to a new one.
    if (!s.in_use || static_cast<std::size_t>(s.property) != property) return nullptr;
    const Track* t = track_of(s);
    return t->object == &object && t->life.alive() ? &s : nullptr;
}

template <class F>
void TweenLibrary::for_each_of(const Object& object, F&& visit) {
    for (std::size_t property = 0; property < 3; ++property)
        if (Setup* s = setup_of(object, property))
            if (Track* t = track_of(*s); !(t->hold & ended)) visit(*t);
}

template <class F>
void TweenLibrary::for_each_of(const Object& object, F&& visit) const {
    const_cast<TweenLibrary*>(this)->for_each_of(object, [&](const Track& t) { visit(t); });
}

void TweenLibrary::pause(const Object& object) {
    for_each_of(object, [](Track& t) { t.hold |= paused; });
}

void TweenLibrary::resume(const Object& object) {
    for_each_of(object, [](Track& t) { t.hold &= static_cast<unsigned char>(~paused); });
}

void TweenLibrary::stop(const Object& object) {
    for_each_of(object, [](Track& t) { t.hold |= ended; });
}

std::size_t TweenLibrary::count(const Object& object) const {
    std::size_t n = 0;
    for_each_of(object, [&](const Track&) { ++n; });
    return n;
}

std::size_t TweenLibrary::paused_count(const Object& object) const {
    std::size_t n = 0;
    for_each_of(object, [&](const Track& t) { n += t.hold & paused ? 1 : 0; });
    return n;
}

std::size_t TweenLibrary::count() const {
    std::size_t n = 0;
    auto add = [&](const auto& tracks) {
        for (const auto& t : tracks) n += !(t.hold & ended) && t.life.alive() ? 1 : 0;
    };
    for (int e = 0; e < ease_type_count; ++e) {
        add(axis_tracks_[e]);
        add(vector_tracks_[e]);
    }
    return n;
}

}  // namespace bakery
