#pragma once
// Watches every file under a folder (the content folder) while the game runs, for a game that shows an
// author's edits at once. The system's file events where it has them (InotifyWatcher); elsewhere a look at
// every file's time and size (PollingWatcher), which the caller makes once a second.

#include <filesystem>
#include <memory>
#include <vector>

namespace bakery {

class FileWatcher {
public:
    enum class Kind { automatic, polling };

    virtual ~FileWatcher() = default;
    // The system's events where it has them (and `kind` is automatic), else polling.
    static std::unique_ptr<FileWatcher> open(const std::filesystem::path& folder, Kind kind = Kind::automatic);

    // The files written, made or moved in under the folder since the last call, relative to it, each once,
    // in the order first seen. Never waits.
    virtual std::vector<std::filesystem::path> changes() = 0;
    // Whether each call reads the whole folder (then it is made only once a second).
    virtual bool polls() const = 0;
};

}  // namespace bakery
