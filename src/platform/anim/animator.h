#pragma once
// An animator: its enabled flag and its boolean parameters. Behaviours switch it on and off and set
// parameters; the scene declares the parameters it has (all false at the start). Clips, states and
// the events they call come with the animation player.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace bakery {

class Animator : public Component {
public:
    std::vector<std::string> parameters;  // boolean parameters, as declared in the scene

    void on_created() override;

    // Setting or reading a parameter the animator does not have writes a warning and changes nothing
    // (reads give false).
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    void dump_state(nlohmann::json& out) const override;

    static void describe(ClassBuilder<Animator>& c) { c.field("parameters", &Animator::parameters); }

private:
    void warn_missing(std::string_view name) const;
    std::map<std::string, bool, std::less<>> values_;
};

}  // namespace bakery
