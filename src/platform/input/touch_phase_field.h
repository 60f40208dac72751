#pragma once
// Touch phases as field values (scene data and the state dump), by name: "began", "moved",
// "stationary", "ended", "cancelled".

#include "platform/core/field_codec.h"
#include "platform/input/input.h"

namespace bakery {

inline const std::vector<std::string>& touch_phase_names() {
    static const std::vector<std::string> names{"began", "moved", "stationary", "ended", "cancelled"};
    return names;
}

template <>
struct FieldCodec<TouchPhase> {
    static constexpr std::string_view kind = "touch phase";
    static void read(const nlohmann::json& v, TouchPhase& out, const ReadContext& ctx) {
        out = static_cast<TouchPhase>(read_enum(v, touch_phase_names(), ctx));
    }
    static nlohmann::json write(TouchPhase phase) { return touch_phase_names().at(static_cast<std::size_t>(phase)); }
};

}  // namespace bakery
