/*
 * Maps scene names to where their documents come from: files on disk, entered by scan() or add(),
 * and texts held in memory. The two are kept in separate maps, and a text hides a file of the same
 * name when it is read. A file is opened only in read(), so one that has gone since the scan is
 * still listed and fails there.
 */
#include "platform/core/scene_catalogue.h"

#include <fstream>
#include <sstream>

namespace bakery {

void SceneCatalogue::scan(const std::filesystem::path& folder) {
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened gives an empty loop, not an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        files_[entry.path().stem().string()] = entry.path();
    }
}

void SceneCatalogue::add(const std::string& name, const std::filesystem::path& file) { files_[name] = file; }
void SceneCatalogue::add_text(const std::string& name, std::string json) { texts_[name] = std::move(json); }

bool SceneCatalogue::contains(const std::string& name) const { return files_.count(name) || texts_.count(name); }

std::optional<std::filesystem::path> SceneCatalogue::file_of(const std::string& name) const {
    if (texts_.count(name)) return std::nullopt;
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> SceneCatalogue::names() const {
    std::vector<std::string> out;
    // A name in both maps is listed once; files come first, so the whole list is not sorted.
    for (const auto& [name, path] : files_) out.push_back(name);
    for (const auto& [name, text] : texts_)
        if (!files_.count(name)) out.push_back(name);
    return out;
}

std::optional<SceneCatalogue::Source> SceneCatalogue::read(const std::string& name, std::string& error) const {
    if (auto it = texts_.find(name); it != texts_.end()) return Source{name + ".json", it->second};
    auto it = files_.find(name);
    if (it == files_.end()) {
        error = "there is no scene of that name";
        return std::nullopt;
    }
    std::ifstream in(it->second, std::ios::binary);
    if (!in) {
        error = "cannot read " + it->second.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Source{it->second.filename().string(), text.str()};
}

}  // namespace bakery
