/*
 * Keeps one inotify watch per folder, because a watch covers only the folder's direct entries, and
 * maps each watch back to its relative path. watch_tree fills that map, at opening and again when
 * changes meets a new folder. changes drains the descriptor, rebuilds each file's path from the
 * map and drops repeats within the call. On other systems open gives nullptr.
 */
#include "platform/services/inotify_watcher.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace bakery {

#if defined(__linux__)

namespace {
// IN_CREATE is needed for new folders; changes skips it for files.
constexpr std::uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE;
}

std::unique_ptr<InotifyWatcher> InotifyWatcher::open(const std::filesystem::path& folder) {
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) return nullptr;
    // Owns the descriptor from here on, so the failed return below closes it too.
    std::unique_ptr<InotifyWatcher> watcher(new InotifyWatcher(descriptor, folder));
    if (!watcher->watch_tree({}, nullptr)) return nullptr;
    return watcher;
}

InotifyWatcher::InotifyWatcher(int descriptor, std::filesystem::path folder)
    : descriptor_(descriptor), folder_(std::move(folder)) {}

InotifyWatcher::~InotifyWatcher() { ::close(descriptor_); }

bool InotifyWatcher::watch_tree(const std::filesystem::path& relative, std::vector<std::filesystem::path>* found) {
    const std::filesystem::path full = relative.empty() ? folder_ : folder_ / relative;
    // The watch comes before the listing, so a file written in between is not lost. It may turn up
    // both ways, which changes evens out.
    const int watch = inotify_add_watch(descriptor_, full.c_str(), kFileEvents | IN_ONLYDIR);
    if (watch < 0) return false;
    // A folder moved within the tree keeps its watch number, so this replaces its old path with
    // the new one.
    folders_[watch] = relative;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(full, ec)) {
        std::error_code dir_ec;
        const std::filesystem::path name = relative / entry.path().filename();
        if (entry.is_directory(dir_ec)) {
            if (!watch_tree(name, found)) return false;
        } else if (found && entry.is_regular_file(dir_ec)) {
            found->push_back(name);  // written before the folder was watched
        }
    }
    return true;
}

std::vector<std::filesystem::path> InotifyWatcher::changes() {
    std::vector<std::filesystem::path> out;
    alignas(inotify_event) char buffer[16384];
    while (true) {
        const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
        if (got <= 0) break;  // nothing more waiting (EAGAIN), or the descriptor failed
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Steps past the event and its padded name before any continue, or the loop would stay
            // on the same event.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            auto folder = folders_.find(event->wd);
            // An event without a name is about the watched folder itself.
            if (folder == folders_.end() || event->len == 0) continue;
            const std::filesystem::path file = folder->second / event->name;
            if (event->mask & IN_ISDIR) {
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                    std::vector<std::filesystem::path> found;
                    // Files may have been written before the new folder had its watch, so those
                    // already inside count as changes.
                    watch_tree(file, &found);
                    for (auto& f : found)
                        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(std::move(f));
                }
                continue;
            }
            // A new file is a change once written and closed (or moved in), not when it is made empty.
            if (!(event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO))) continue;
            if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
        }
    }
    return out;
}

#else

std::unique_ptr<InotifyWatcher> InotifyWatcher::open(const std::filesystem::path&) { return nullptr; }
InotifyWatcher::InotifyWatcher(int descriptor, std::filesystem::path folder) : descriptor_(descriptor), folder_(std::move(folder)) {}
InotifyWatcher::~InotifyWatcher() = default;
bool InotifyWatcher::watch_tree(const std::filesystem::path&, std::vector<std::filesystem::path>*) { return false; }
std::vector<std::filesystem::path> InotifyWatcher::changes() { return {}; }

#endif

}  // namespace bakery
