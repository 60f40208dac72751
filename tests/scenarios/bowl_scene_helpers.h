#pragma once
// Reading the state dump of a bowl-scene run: objects by path, their components by type.

#include <string>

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

// The object's first component of a type, or null.
inline nlohmann::json component(const nlohmann::json& object, const std::string& type) {
    if (object.contains("components"))
        for (const auto& c : object["components"])
            if (c["type"] == type) return c;
    return nullptr;
}

inline int plays(const BakeryRun& run, const std::string& path) {
    nlohmann::json source = component(dumped(run, path), "AudioSource");
    return source.is_null() ? -1 : source["play_count"].get<int>();
}

inline int miss_plays(const BakeryRun& run) { return plays(run, "tp1") + plays(run, "tp2") + plays(run, "tp3"); }

// The bowl's middle, in the scene's coordinates.
inline constexpr const char* kIntoTheBowl = "[-15.25, -1.6]";

inline std::string drag_step(const std::string& from, const std::string& to) {
    return R"({"drag": {"from": ")" + from + R"(", "to": )" + to + R"(, "seconds": 0.5}}, {"frames": 2})";
}

}  // namespace bakery::testing
