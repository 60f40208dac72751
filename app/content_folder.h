#pragma once
// Where the game's content (scenes, art, sounds, fonts, build settings, scripts) is read from: the folder
// given with --content, or the one found beside the executable, as an installed or unpacked game has it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bakery {

// The folders looked in, in order, for an executable at `executable`: content/ beside it,
// ../share/bakery/content (an installed game), ../../content (a build tree, build/<preset>/bakery),
// and last the source tree the binary was built from.
std::vector<std::filesystem::path> content_folder_candidates(const std::filesystem::path& executable);

// The content folder to use: `given` when there is one, else the first candidate that holds scenes/.
// nullopt with the reason when there is none.
std::optional<std::filesystem::path> find_content_folder(const std::optional<std::string>& given, std::string& error);

}  // namespace bakery
