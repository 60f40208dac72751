/*
 * Reads animation clips from JSON and applies their tracks to objects. AnimationClip::read builds
 * the tracks and events through read_track and read_event and then settles the length. Bad input
 * is reported through a ReadContext that follows the place in the document, and the code after a
 * fail call counts on it not returning. For playback, AnimationTrack::apply has sample pick the
 * keys around a time, blends them and writes the result to the object or its Sprite. Sampling
 * relies on what reading ensures: at least one key per track, in time order.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/content_json.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace bakery {

namespace {

using nlohmann::json;

// The order must match the TrackProperty enumerators: read_track casts an index in this list to
// the enum, and track_property_name indexes the list with the enum.
const std::vector<std::string> kPropertyNames = {"position", "rotation", "scale", "color", "alpha", "active",
                                                 "sprite_enabled"};

// A flag has no value between on and off, so read_track makes its keys stepped and apply looks at
// the earlier key alone.
bool is_flag(TrackProperty p) { return p == TrackProperty::active || p == TrackProperty::sprite_enabled; }

// An unknown key fails with the list of allowed ones, so a typo is not silently ignored. "comment"
// is accepted in every node checked here.
void require_keys(const json& node, std::initializer_list<std::string_view> allowed, std::string_view what,
                  const ReadContext& ctx) {
    for (const auto& [key, value] : node.items()) {
        if (key == "comment") continue;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            ctx.at(key).fail("no key \"" + text_for_message(key, 80) + "\" in " + std::string(what) + " (keys are " + list + ")");
        }
    }
}

double read_time(const json& node, const ReadContext& ctx) {
    auto it = node.find("time");
    if (it == node.end()) ctx.fail("a \"time\" in seconds");
    if (!it->is_number() || it->get<double>() < 0) ctx.at("time").fail("a time of 0 seconds or more", *it);
    return it->get<double>();
}

// The property decides which member of the key is filled: vector for position, rotation and scale,
// color for color, number for alpha and the flags. apply must read the same member.
void read_value(const json& v, TrackProperty property, Keyframe& key, const ReadContext& ctx) {
    switch (property) {
        case TrackProperty::position: FieldCodec<Vec3>::read(v, key.vector, ctx); break;
        case TrackProperty::rotation:
            if (v.is_number())
                key.vector = {0, 0, v.get<float>()};  // degrees about z
            else
                FieldCodec<Vec3>::read(v, key.vector, ctx);
            break;
        case TrackProperty::scale:
            // The short forms set z to 1: 2 becomes (2, 2, 1) and [2, 3] becomes (2, 3, 1). Other
            // shapes go to the Vec3 codec.
            if (v.is_number())
                key.vector = {v.get<float>(), v.get<float>(), 1};
            else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                key.vector = {v[0].get<float>(), v[1].get<float>(), 1};
            else
                FieldCodec<Vec3>::read(v, key.vector, ctx);
            break;
        case TrackProperty::color: key.color = parse_color(v, ctx); break;
        case TrackProperty::alpha:
            if (!v.is_number()) ctx.fail("an alpha from 0 to 1", v);
            key.number = v.get<float>();
            break;
        case TrackProperty::active:
        case TrackProperty::sprite_enabled: {
            bool on = false;
            FieldCodec<bool>::read(v, on, ctx);
            // Flags share the number member with alpha; apply takes anything but 0 as on.
            key.number = on ? 1.0f : 0.0f;
            break;
        }
    }
}

AnimationTrack read_track(const json& node, const ReadContext& ctx) {
    if (!node.is_object()) ctx.fail("a track {\"target\": \"child/path\", \"property\": ..., \"keys\": [...]}", node);
    require_keys(node, {"target", "property", "stepped", "keys"}, "a track", ctx);
    AnimationTrack track;
    if (auto it = node.find("target"); it != node.end()) {
        FieldCodec<std::string>::read(*it, track.path, ctx.at("target"));
        // Refuses empty names within a path: "/a", "a/" and "a//b" fail, while "a/b" passes.
        if (!track.path.empty() && (track.path.front() == '/' || track.path.back() == '/' ||
                                    track.path.find("//") != std::string::npos))
            ctx.at("target").fail("a path of child names joined by '/' (empty: the animated object)", *it);
    }
    auto prop = node.find("property");
    if (prop == node.end()) ctx.fail("a \"property\" (" + std::string("position, rotation, scale, color, alpha, active or sprite_enabled)"));
    if (!prop->is_string() || std::find(kPropertyNames.begin(), kPropertyNames.end(), prop->get<std::string>()) == kPropertyNames.end())
        ctx.at("property").fail("one of position, rotation, scale, color, alpha, active, sprite_enabled", *prop);
    // The name's index is the enum value, so "scale" gives 2. This has to come before the keys,
    // whose values are read according to the property.
    track.property = static_cast<TrackProperty>(
        std::find(kPropertyNames.begin(), kPropertyNames.end(), prop->get<std::string>()) - kPropertyNames.begin());
    bool stepped = false;
    if (auto it = node.find("stepped"); it != node.end()) FieldCodec<bool>::read(*it, stepped, ctx.at("stepped"));
    auto keys = node.find("keys");
    ReadContext kc = ctx.at("keys");
    // sample and AnimationClip::read call front() and back() on the keys without a test, so an
    // empty list must stop here.
    if (keys == node.end() || !keys->is_array() || keys->empty())
        kc.fail("a list of one key or more", keys == node.end() ? json() : *keys);
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const json& k = (*keys)[i];
        ReadContext c = kc.at(i);
        if (!k.is_object()) c.fail("a key {\"time\": seconds, \"value\": ...}", k);
        require_keys(k, {"time", "value", "stepped"}, "a key", c);
        Keyframe key;
        key.time = read_time(k, c);
        // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2 seconds, blending
        // runs up to the first key at 1 and goes on from the second.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            c.at("time").fail("a time not before the key above it (" + std::to_string(track.keys.back().time) + ")", k["time"]);
        if (!k.contains("value")) c.fail("a \"value\"");
        read_value(k["value"], track.property, key, c.at("value"));
        // The track's "stepped" is the default for its keys. A key's own setting replaces it
        // either way, except on a flag, whose keys stay stepped.
        key.stepped = stepped || is_flag(track.property);
        if (auto it = k.find("stepped"); it != k.end()) {
            FieldCodec<bool>::read(*it, key.stepped, c.at("stepped"));
            if (is_flag(track.property)) key.stepped = true;
        }
        track.keys.push_back(key);
    }
    return track;
}

AnimationEvent read_event(const json& node, const ReadContext& ctx) {
    if (!node.is_object()) ctx.fail("an event {\"time\": seconds, \"message\": \"Name\", \"arg\": ...}", node);
    require_keys(node, {"time", "message", "arg"}, "an event", ctx);
    AnimationEvent event;
    event.time = read_time(node, ctx);
    auto m = node.find("message");
    if (m == node.end() || !m->is_string() || m->get_ref<const std::string&>().empty())
        ctx.at("message").fail("the name of the message to send", m == node.end() ? json() : *m);
    event.message = m->get<std::string>();
    if (auto a = node.find("arg"); a != node.end()) {
        // Whole numbers are tested first because is_number() is true for them too, and 3 would
        // otherwise be stored as a double. Without "arg", event.arg keeps its default.
        if (a->is_number_integer())
            event.arg = a->get<int>();
        else if (a->is_number())
            event.arg = a->get<double>();
        else if (a->is_string())
            event.arg = a->get<std::string>();
        else
            ctx.at("arg").fail("a whole number, a number or a text", *a);
    }
    return event;
}

// f is 0 at a and 1 at b; sample keeps it within that range, so a blend never overshoots its keys.
template <class T>
T lerp(const T& a, const T& b, float f) {
    return a + (b - a) * f;
}

// Overload resolution prefers this to the template for colors. It blends the four channels
// separately, alpha included.
Color lerp(const Color& a, const Color& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// The key pair around `time` and how far between them it is (0 when holding a key).
struct Sample {
    const Keyframe* from;
    const Keyframe* to;
    float f;
};

Sample sample(const std::vector<Keyframe>& keys, double time) {
    // Outside the keys the nearest end key is held. Returning here also ensures that the search
    // below finds a key on both sides of time.
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0};
    // The last key at or before `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& k) { return t < k.time; });
    // The first key later than time. With keys at 0, 1 and 3 and a time of 2, to is the key at 3,
    // from is the key at 1, and f is (2 - 1) / (3 - 1) = 0.5.
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    // A stepped key holds its value right up to the next one. The comparison of times keeps the
    // division below from a span of zero.
    if (from.stepped || to.time <= from.time) return {&from, &from, 0};
    return {&from, &to, static_cast<float>((time - from.time) / (to.time - from.time))};
}

}  // namespace

// The view points into kPropertyNames, which lasts as long as the program.
std::string_view track_property_name(TrackProperty property) { return kPropertyNames[static_cast<std::size_t>(property)]; }

// Returns false just when the property needs a Sprite and the target has none; nothing is written
// then. The track must have at least one key.
bool AnimationTrack::apply(Object& target, double time) const {
    Sample s = sample(keys, time);
    switch (property) {
        case TrackProperty::position: target.set_local_position(lerp(s.from->vector, s.to->vector, s.f)); return true;
        case TrackProperty::rotation: target.set_local_rotation(lerp(s.from->vector, s.to->vector, s.f)); return true;
        case TrackProperty::scale: target.set_local_scale(lerp(s.from->vector, s.to->vector, s.f)); return true;
        case TrackProperty::active: target.set_active(s.from->number != 0); return true;
        default: break;
    }
    // The properties left over belong to the Sprite, so the object's own ones above work on
    // targets without it.
    auto* sprite = target.get_component<Sprite>();
    if (!sprite) return false;
    switch (property) {
        case TrackProperty::color: sprite->color = lerp(s.from->color, s.to->color, s.f); break;
        // Writes the alpha alone and leaves the other channels to a color track on the same
        // object. A color track writes alpha as well, so whichever of the two is applied later
        // decides it.
        case TrackProperty::alpha: sprite->color.a = s.from->number + (s.to->number - s.from->number) * s.f; break;
        case TrackProperty::sprite_enabled: sprite->set_enabled(s.from->number != 0); break;
        default: break;
    }
    return true;
}

std::shared_ptr<AnimationClip> AnimationClip::read(const json& doc, const ReadContext& ctx) {
    if (!doc.is_object()) ctx.fail("a clip {\"length\": seconds, \"loop\": ..., \"tracks\": [...], \"events\": [...]}", doc);
    require_keys(doc, {"length", "loop", "tracks", "events"}, "a clip", ctx);
    auto clip = std::make_shared<AnimationClip>();
    if (auto it = doc.find("loop"); it != doc.end()) FieldCodec<bool>::read(*it, clip->loop, ctx.at("loop"));
    // The latest time of any key or event, which becomes the length when the document gives none.
    double last = 0;
    if (auto it = doc.find("tracks"); it != doc.end()) {
        ReadContext tc = ctx.at("tracks");
        if (!it->is_array()) tc.fail("a list of tracks", *it);
        for (std::size_t i = 0; i < it->size(); ++i) {
            clip->tracks.push_back(read_track((*it)[i], tc.at(i)));
            // read_track has ensured time order, so the last key is the track's latest.
            last = std::max(last, clip->tracks.back().keys.back().time);
        }
    }
    if (auto it = doc.find("events"); it != doc.end()) {
        ReadContext ec = ctx.at("events");
        if (!it->is_array()) ec.fail("a list of events", *it);
        for (std::size_t i = 0; i < it->size(); ++i) {
            clip->events.push_back(read_event((*it)[i], ec.at(i)));
            last = std::max(last, clip->events.back().time);
        }
        // Events may be listed in any order. The stable sort puts them in time order and keeps
        // those at the same time as the document lists them.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // A last key at 1.5 and an event at 2 give a length of 2 seconds, unless "length" replaces it
    // below.
    clip->length = last;
    if (auto it = doc.find("length"); it != doc.end()) {
        if (!it->is_number() || it->get<double>() < 0) ctx.at("length").fail("a length of 0 seconds or more", *it);
        clip->length = it->get<double>();
        // Goes through the document's list, not clip->events: sorting may have moved the events,
        // and the message must name the index in the document. read_event has already checked that
        // each has a numeric "time".
        const json& events = doc.contains("events") ? doc["events"] : json::array();
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i]["time"].get<double>() > clip->length)
                ctx.at("events").at(i).at("time").fail("a time within the clip's length of " +
                                                       std::to_string(clip->length) + " s", events[i]["time"]);
    }
    // Has to wait until the length is final. A looping clip with a single key at 0 and no "length"
    // ends up with length 0 and is refused.
    if (clip->loop && clip->length <= 0) ctx.at("loop").fail("a looping clip to last longer than 0 seconds");
    return clip;
}

}  // namespace bakery
