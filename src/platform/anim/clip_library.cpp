/*
 * Finds clips by name, reading a file on first request and handing out the same shared clip
 * afterwards. get and reload both go through read_file, which checks the name before it touches
 * the disk and reports failures as ContentError.
 */
#include "platform/anim/clip_library.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/content_json.h"
#include "platform/core/errors.h"

namespace bakery {

ClipLibrary& ClipLibrary::global() {
    static ClipLibrary library(std::filesystem::path(BAKERY_CONTENT_DIR) / "animations");
    return library;
}

bool ClipLibrary::valid_name(std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    // With <=, a trailing slash is caught: for "a/" start reaches 2, the size, and the empty last
    // part is refused. A leading slash gives an empty first part.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.front() == ' ') return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.' || c == ' ';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

void ClipLibrary::set_folder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    clips_.clear();
}

std::shared_ptr<const AnimationClip> ClipLibrary::get(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    // A throw here leaves nothing in the map, so the next request tries the file again.
    auto clip = read_file(name);
    clips_.emplace(name, clip);
    return clip;
}

std::shared_ptr<const AnimationClip> ClipLibrary::reload(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    it->second = read_file(name);  // a bad file throws, and the clip read before stays
    return it->second;
}

std::shared_ptr<AnimationClip> ClipLibrary::read_file(const std::string& name) const {
    if (!valid_name(name))
        throw ContentError("\"" + text_for_message(name) + "\" is not a clip name (parts of letters, digits, spaces, '_', '-' and '.' "
                           "joined by '/', within the animations folder)");
    std::string relative = name + ".json";
    std::ifstream in(folder_ / relative, std::ios::binary);
    if (!in) throw ContentError("there is no clip file animations/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string file = "animations/" + relative;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file + ": malformed JSON: " + e.what());
    }
    ReadContext ctx;
    // The context keeps a pointer to file, which must outlive the read.
    ctx.file = &file;
    auto clip = AnimationClip::read(doc, ctx);
    // Animator::replace_clip matches clips by this name; without it a reloaded clip would reach no
    // state.
    clip->name = name;
    return clip;
}

}  // namespace bakery
