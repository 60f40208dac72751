#pragma once
// Watches a folder and every folder under it with the system's file events (Linux inotify): a file closed
// after writing or moved in is a change. An editor that saves by writing another file and moving it over
// the old one is seen by the move. A folder made later is watched from then on.

#include <filesystem>
#include <map>
#include <memory>

#include "platform/services/file_watcher.h"

namespace bakery {

class InotifyWatcher : public FileWatcher {
public:
    // nullptr when the system has no such events or refuses them (too many watches).
    static std::unique_ptr<InotifyWatcher> open(const std::filesystem::path& folder);
    ~InotifyWatcher() override;

    std::vector<std::filesystem::path> changes() override;
    bool polls() const override { return false; }

private:
    InotifyWatcher(int descriptor, std::filesystem::path folder);
    // Watches a folder (relative to the watched one) and those under it; `found` takes the files already
    // there, for a folder that appeared while watching.
    bool watch_tree(const std::filesystem::path& folder, std::vector<std::filesystem::path>* found);

    int descriptor_;
    std::filesystem::path folder_;
    std::map<int, std::filesystem::path> folders_;  // by watch, relative to folder_
};

}  // namespace bakery
