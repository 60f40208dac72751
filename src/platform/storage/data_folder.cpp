#include "platform/storage/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/content_json.h"

namespace bakery {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSettingsPrefix = "settings.sqlite";  // the store, its journal, its moved-aside copies

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The name's parts, without the "." and empty ones ("a/./b//c" is a, b, c).
std::vector<std::string> parts_of(const fs::path& name) {
    std::vector<std::string> parts;
    for (const auto& part : name)
        if (!part.empty() && part != ".") parts.push_back(part.string());
    return parts;
}

// A name the game keeps its own files under, at the top of the data folder. Compared without case: a
// folder on a case-blind file system holds one file for both spellings.
bool own_top_name(std::string_view part) {
    const std::string name = lower(part);
    return name.rfind(kSettingsPrefix, 0) == 0 || name == DataFolder::kKeptCakesFolder;
}

std::string quoted(const std::string& name) { return "\"" + text_for_message(name, 100) + "\""; }

// What is at `name` in the open folder, without following a link: its mode, or 0 when nothing is there.
mode_t mode_at(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    return info.st_mode;
}

// Opens the folder `part` inside the open folder `parent`, never through a link.
UniqueFd open_child_folder(int parent, const std::string& part, const fs::path& shown, bool create, std::string& error) {
    if (create && ::mkdirat(parent, part.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "cannot make the folder " + shown.string() + ": " + std::strerror(errno);
        return {};
    }
    UniqueFd fd(::openat(parent, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd) return fd;
    const int failure = errno;
    if (failure == ENOENT && !create) return {};  // simply not there
    if (S_ISLNK(mode_at(parent, part)))
        error = shown.string() + " is a link; nothing below the data folder is reached through a link";
    else if (failure == ENOTDIR)
        error = (create ? "cannot make the folder " : "cannot open the folder ") + shown.string() +
                ": something that is not a folder is there";
    else
        error = "cannot open the folder " + shown.string() + ": " + std::strerror(failure);
    return {};
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

fs::path default_data_folder() {
    // SDL_GetPrefPath needs no SDL_Init; it creates the folder and ends the path with a separator.
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("bakery", "Bakery"), &SDL_free);
    if (!path) throw std::runtime_error(std::string("no per-user data folder for the game: ") + SDL_GetError());
    std::string folder = path.get();
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return fs::path(folder);
}

std::optional<std::string> DataFolder::written_name_problem(const std::string& name, const std::string& what) {
    const fs::path path(name);
    if (name.empty()) return "a " + what + " needs a file name";
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return what + " " + quoted(name) + ": the name must be relative to the data folder";
    for (const auto& part : path)
        if (part == "..") return what + " " + quoted(name) + ": the name must stay inside the data folder (no \"..\")";
    if (!path.has_filename() || path.filename() == ".")
        return what + " " + quoted(name) + ": the name must end in a file name";
    const std::vector<std::string> parts = parts_of(path);
    if (!parts.empty() && own_top_name(parts.front()))
        return what + " " + quoted(name) +
               ": the name is one of the game's own files (the stored settings or the kept cakes), which are never "
               "replaced";
    return std::nullopt;
}

UniqueFd DataFolder::open_folder(const fs::path& relative, bool create, std::string& error) const {
    error.clear();
    if (create) {
        std::error_code ec;
        fs::create_directories(root_, ec);
    }
    UniqueFd folder(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        if (errno != ENOENT || create)
            error = "cannot open the data folder " + root_.string() + ": " + std::strerror(errno);
        return {};
    }
    fs::path shown = root_;
    for (const std::string& part : parts_of(relative)) {
        shown /= part;
        folder = open_child_folder(folder.get(), part, shown, create, error);
        if (!folder) return {};
    }
    return folder;
}

bool DataFolder::write_file(const std::string& name, std::string_view bytes, std::string& error) const {
    const fs::path file = root_ / name;
    if (auto problem = written_name_problem(name, "file")) {
        error = *problem;
        return false;
    }
    std::string why;
    const UniqueFd folder = open_folder(fs::path(name).parent_path(), true, why);
    if (!folder) {
        error = why;  // names the folder, and why it cannot be used
        return false;
    }
    const std::string last = fs::path(name).filename().string();
    const std::string partial = last + ".partial";
    for (const std::string& entry : {last, partial}) {
        const mode_t mode = mode_at(folder.get(), entry);
        if (mode != 0 && !S_ISREG(mode)) {
            error = "cannot write " + file.string() + ": " + (file.parent_path() / entry).string() +
                    " is there and is not a regular file";
            return false;
        }
    }
    bool written = false;
    {
        const UniqueFd out(::openat(folder.get(), partial.c_str(),
                                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
        written = out && write_all(out.get(), bytes);
        if (!written) error = "cannot write " + file.string() + ": " + std::strerror(errno);
    }
    if (written && ::renameat(folder.get(), partial.c_str(), folder.get(), last.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        written = false;
    }
    if (!written) ::unlinkat(folder.get(), partial.c_str(), 0);
    return written;
}

bool DataFolder::is_own_file(const fs::path& file) const {
    struct stat target {};
    const bool target_exists = ::stat(file.c_str(), &target) == 0;
    const auto same = [](const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; };

    // The file itself may be one of ours under another name (a link, "./", a second path to the folder).
    std::string ignored;
    const UniqueFd root = open_folder({}, false, ignored);
    if (!root) return false;
    struct stat root_info {};
    if (::fstat(root.get(), &root_info) != 0) return false;
    if (target_exists) {
        struct stat own {};
        for (const std::string_view companion : {"", "-wal", "-shm", "-journal"}) {
            const std::string name = std::string(kSettingsPrefix) + std::string(companion);
            if (::fstatat(root.get(), name.c_str(), &own, 0) == 0 && same(own, target)) return true;
        }
    }
    // Or a name the game would give one of its files, in the data folder or in the kept cakes' folder.
    struct stat parent {};
    const fs::path parent_path = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (::stat(parent_path.c_str(), &parent) != 0) return false;
    if (same(parent, root_info)) return own_top_name(file.filename().string());
    struct stat kept {};
    return ::fstatat(root.get(), kKeptCakesFolder, &kept, 0) == 0 && same(parent, kept);
}

}  // namespace bakery
