#pragma once
// Reading the state dump of a bowl-scene run: objects by path, their components by type.

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_bakery.h"

namespace bakery::testing {

// The object at `path`, failing the test when the dump has none.
inline const nlohmann::json& dumped(const BakeryRun& run, const std::string& path) {
    static const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json* o = run.object(path);
    if (!o) {
        ADD_FAILURE() << "no object \"" << path << "\" in the state dump";
        return none;
    }
    return *o;
}

// A state dump the run's script wrote into its data folder (`{"dump": FILE}`), failing the test when missing.
inline nlohmann::json read_dump(const BakeryRun& run, const std::string& file) {
    std::ifstream in(run.data_dir / file);
    if (!in) {
        ADD_FAILURE() << "no dump " << file;
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(in);
}

// The n-th object of a dump at `path` (names may repeat under one parent), failing the test when there is none.
inline nlohmann::json at(const nlohmann::json& dump, const std::string& path, int n = 0) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path && n-- == 0) return o;
    ADD_FAILURE() << "no object \"" << path << "\"";
    return nlohmann::json::object();
}

inline bool active(const nlohmann::json& dump, const std::string& path, int n = 0) {
    return at(dump, path, n).value("active", false);
}

// The object's first component of a type, or null.
inline nlohmann::json component(const nlohmann::json& object, const std::string& type) {
    if (object.contains("components"))
        for (const auto& c : object["components"])
            if (c["type"] == type) return c;
    return nullptr;
}

// The fields of a behaviour on the first object of a dump with this name (wherever the scene puts it), or
// null, failing the test, when there is none: the tasting friend's `reaction`, `bites` and `cheers`, the
// gallery badge's `arrived`.
inline nlohmann::json fields_of(const nlohmann::json& dump, const std::string& name, const std::string& type) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name)
            if (nlohmann::json c = component(o, type); !c.is_null()) return c["fields"];
    ADD_FAILURE() << "no object \"" << name << "\" with a " << type;
    return nullptr;
}

inline int plays(const BakeryRun& run, const std::string& path) {
    nlohmann::json source = component(dumped(run, path), "AudioSource");
    return source.is_null() ? -1 : source["play_count"].get<int>();
}

inline int miss_plays(const BakeryRun& run) { return plays(run, "tp1") + plays(run, "tp2") + plays(run, "tp3"); }

// The window shapes every bake is played on, from a 5:4 tablet to a 2:1 phone. The script runner refuses a
// touch outside the window, so a bake that passes on one was playable there.
struct Screen {
    int width, height;
    const char* aspect;  // for test names
};
inline const Screen kScreens[] = {{1250, 1000, "5x4"}, {1024, 768, "4x3"}, {1280, 800, "16x10"},
                                  {1280, 720, "16x9"},  {1440, 720, "2x1"}};
inline void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// The command line of a run from `scene` in a window of that shape.
inline std::vector<std::string> run_args(const std::string& scene, const Screen& screen) {
    return {"--scene", scene, "--width", std::to_string(screen.width), "--height", std::to_string(screen.height)};
}

// The bowl's middle, in the scene's coordinates.
inline constexpr const char* kIntoTheBowl = "[-15.25, -1.6]";

inline std::string drag_step(const std::string& from, const std::string& to) {
    return R"({"drag": {"from": ")" + from + R"(", "to": )" + to + R"(, "seconds": 0.5}}, {"frames": 2})";
}

}  // namespace bakery::testing
