/*
 * Checks a requested screenshot name part by part and returns a ready message for the first rule
 * it breaks, without touching the disk.
 */
#include "screenshot_name.h"

#include <filesystem>

#include "platform/core/content_json.h"

namespace bakery {

std::optional<std::string> screenshot_name_problem(const std::string& name) {
    const std::filesystem::path path(name);
    const std::string shown = "\"" + text_for_message(name, 100) + "\"";
    if (name.empty()) return "a screenshot needs a file name";
    // On Windows "C:a.png" and "\a.png" are not absolute, yet both would leave the folder.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return "screenshot " + shown + ": the name must be relative to the data folder";
    for (const auto& part : path)
        if (part == "..") return "screenshot " + shown + ": the name must stay inside the data folder (no \"..\")";
    if (!path.has_filename() || path.filename() == ".") return "screenshot " + shown + ": the name must end in a file name";
    return std::nullopt;
}

}  // namespace bakery
