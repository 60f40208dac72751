/*
 * Finds the content folder by testing for a scenes folder inside it. A folder given by the caller
 * is the only one tried, so a mistyped one is reported instead of being quietly replaced;
 * otherwise the candidates built from the running executable's path are tried in order and the
 * first match wins.
 */
#include "content_folder.h"

#include <vector>

#include "platform/core/content_json.h"

namespace bakery {

namespace {

bool holds_content(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable folder count as false instead of
    // throwing.
    return std::filesystem::is_directory(folder / "scenes", ec);
}

std::filesystem::path running_executable() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where /proc is not available the path is empty, which leaves only the built-in folder as a
    // candidate.
    return ec ? std::filesystem::path() : path;
}

}  // namespace

std::vector<std::filesystem::path> content_folder_candidates(const std::filesystem::path& executable) {
    std::vector<std::filesystem::path> out;
    if (!executable.empty()) {
        const auto dir = executable.parent_path();
        // For /usr/bin/bakery these are /usr/bin/content, /usr/share/bakery/content and /content.
        out.push_back(dir / "content");
        out.push_back(dir.parent_path() / "share" / "bakery" / "content");
        out.push_back(dir.parent_path().parent_path() / "content");
    }
    out.push_back(BAKERY_CONTENT_DIR);
    return out;
}

std::optional<std::filesystem::path> find_content_folder(const std::optional<std::string>& given, std::string& error) {
    if (given) {
        const std::filesystem::path folder(*given);
        if (holds_content(folder)) return folder;
        error = "--content " + text_for_message(*given) + ": not a content folder (it has no scenes folder)";
        return std::nullopt;
    }
    const auto candidates = content_folder_candidates(running_executable());
    for (const auto& folder : candidates)
        if (holds_content(folder)) return folder.lexically_normal();
    error = "no content folder found (looked in";
    for (const auto& folder : candidates) error += " " + folder.string();
    error += "); give one with --content DIR";
    return std::nullopt;
}

}  // namespace bakery
