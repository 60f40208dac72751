/*
 * Picks the watcher for a folder: inotify unless polling is asked for, with polling also taking
 * over when inotify cannot open.
 */
#include "platform/services/file_watcher.h"

#include "platform/services/inotify_watcher.h"
#include "platform/services/polling_watcher.h"

namespace bakery {

std::unique_ptr<FileWatcher> FileWatcher::open(const std::filesystem::path& folder, Kind kind) {
    if (kind == Kind::automatic)
        if (auto events = InotifyWatcher::open(folder)) return events;
    return std::make_unique<PollingWatcher>(folder);
}

}  // namespace bakery
