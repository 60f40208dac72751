#pragma once
// The game's persistent data folder (stored settings, kept cakes, screenshots and dumps): the per-user
// preference folder the operating system gives this game. The app's --data-dir replaces it.
//
// Every name below the data folder is reached without following links: each folder on the way is opened
// from the one above with O_NOFOLLOW, and the last part is opened (or replaced) in the folder that was
// opened, so a link inside the data folder never carries a write, a read or a removal somewhere else; it
// is refused with the reason. The data folder itself may be a link: it is the player's choice.
//
// Screenshots and dumps never replace the game's own files: the stored settings with their journal and
// companions (every name beginning "settings.sqlite") and the kept cakes' folder with what it holds.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/unique_fd.h"

namespace bakery {

// Creates the folder if needed. Throws std::runtime_error if the system gives no such folder (no home).
std::filesystem::path default_data_folder();

class DataFolder {
public:
    static constexpr const char* kKeptCakesFolder = "kept_cakes";

    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // Why `name` cannot be written by a screenshot or a dump (`what` starts the message, e.g. "screenshot"):
    // empty, not relative, leaving the folder by "..", not ending in a file name, or one of the game's own
    // files. nullopt when it can be written.
    static std::optional<std::string> written_name_problem(const std::string& name, const std::string& what);

    // Writes `bytes` to the file `name` below the data folder (a name written_name_problem accepts), making
    // the folders on the way. The bytes go to "<name>.partial" beside it, which is then moved over it, so a
    // failed write never leaves half a file; only a regular file is ever replaced. False with the reason.
    bool write_file(const std::string& name, std::string_view bytes, std::string& error) const;

    // Opens the folder `relative` below the data folder (one name or several), making it (and the data
    // folder) when `create`. An invalid descriptor when it cannot: `error` then says why, or stays empty
    // when the folder is simply not there (and `create` is false).
    UniqueFd open_folder(const std::filesystem::path& relative, bool create, std::string& error) const;

    // True when `file`, a path named anywhere (the --dump-state file), is one of the game's own files in
    // this data folder, also through a link or another spelling of the path.
    bool is_own_file(const std::filesystem::path& file) const;

private:
    std::filesystem::path root_;
};

}  // namespace bakery
