#pragma once
// The scenes that can be loaded by name: one JSON file per scene in the scenes folder, named as the scene
// ("Chocolate Cake.json" holds the scene "Chocolate Cake"). Only names found there can be loaded, so a
// scene name never becomes an arbitrary path.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bakery {

class SceneCatalogue {
public:
    void scan(const std::filesystem::path& folder);
    void add(const std::string& name, const std::filesystem::path& file);
    // Scenes given as text (tests): name -> JSON document.
    void add_text(const std::string& name, std::string json);

    bool contains(const std::string& name) const;
    // The file a scene is read from; nullopt for a scene given as text or not known.
    std::optional<std::filesystem::path> file_of(const std::string& name) const;
    std::vector<std::string> names() const;

    struct Source {
        std::string file;  // file name for messages
        std::string text;  // the document
    };
    // Reads the scene's document; nullopt (with the reason in `error`) when unknown or unreadable.
    std::optional<Source> read(const std::string& name, std::string& error) const;

private:
    std::map<std::string, std::filesystem::path> files_;
    std::map<std::string, std::string> texts_;
};

}  // namespace bakery
