#pragma once
// An animation clip: keyframed tracks over time and events at times. A track moves one property of the
// animated object or of a descendant named by a relative path ("" the object itself, "door/handle" its
// child "door"'s child "handle"). Between two keys the value goes linearly from one to the next, or, when
// the earlier key is stepped, holds until the next key. Flags (active, sprite enabled) always step.
//
// A clip's length is the time of its last key or event unless given. A looping clip starts again at its
// end; one that does not loop holds its last frame.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/core/op_arg.h"

namespace bakery {

class Object;

enum class TrackProperty { position, rotation, scale, color, alpha, active, sprite_enabled };

struct Keyframe {
    double time = 0;
    Vec3 vector{};  // position, rotation (degrees), scale
    Color color{};  // color
    float number = 0;  // alpha; flags as 0 or 1
    bool stepped = false;
};

struct AnimationTrack {
    std::string path;  // relative to the animated object
    TrackProperty property = TrackProperty::position;
    std::vector<Keyframe> keys;  // by time

    // Writes the value at `time` to `target` (which the caller found by path). False when the target
    // lacks what the property needs (a sprite).
    bool apply(Object& target, double time) const;
};

struct AnimationEvent {
    double time = 0;
    std::string message;
    OpArg arg;
};

struct AnimationClip {
    std::string name;  // the file's name, or empty for a clip written in the scene
    double length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time

    // Reads a clip document; throws ContentError naming the place.
    static std::shared_ptr<AnimationClip> read(const nlohmann::json& doc, const ReadContext& ctx);
};

std::string_view track_property_name(TrackProperty property);

}  // namespace bakery
