#pragma once
// Builds a scene's objects from its JSON document (the format is in docs/scene-format.md).
// Everything is checked before anything reaches the world: a bad document throws ContentError naming
// the file, the JSON path and what was expected, and the running scene is left as it was.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bakery {

class Object;
class World;

class SceneLoader {
public:
    static constexpr int kFormat = 1;

    // The objects of the document, parents before children, in file order; not yet in the world
    // (World::adopt puts them there). Component constructors and field setters run; no hook does.
    static std::vector<std::unique_ptr<Object>> build(World& world, const std::string& file, const std::string& text);
    // The same from a document already read (with parse_content_json).
    static std::vector<std::unique_ptr<Object>> build(World& world, const std::string& file, const nlohmann::json& doc);
};

}  // namespace bakery
