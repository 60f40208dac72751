#pragma once
// Watches a folder by looking at every file's time and size on each call, where the system gives no file
// events. The first call only notes what is there.

#include <filesystem>
#include <map>

#include "platform/services/file_watcher.h"

namespace bakery {

class PollingWatcher : public FileWatcher {
public:
    explicit PollingWatcher(std::filesystem::path folder);

    std::vector<std::filesystem::path> changes() override;
    bool polls() const override { return true; }

private:
    struct Seen {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
    };
    std::map<std::filesystem::path, Seen> look() const;

    std::filesystem::path folder_;
    std::map<std::filesystem::path, Seen> seen_;
};

}  // namespace bakery
