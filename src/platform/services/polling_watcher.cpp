/*
 * Finds changed files by comparing a fresh snapshot of the folder tree with the one kept from
 * construction or the last call, which it then replaces.
 */
#include "platform/services/polling_watcher.h"

namespace bakery {

// folder_ is declared before seen_, so it is already set when look() reads it.
PollingWatcher::PollingWatcher(std::filesystem::path folder) : folder_(std::move(folder)), seen_(look()) {}

std::map<std::filesystem::path, PollingWatcher::Seen> PollingWatcher::look() const {
    std::map<std::filesystem::path, Seen> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code file_ec;
        if (!it->is_regular_file(file_ec)) continue;
        Seen seen;
        seen.time = it->last_write_time(file_ec);
        seen.size = it->file_size(file_ec);
        if (!file_ec) out[it->path().lexically_relative(folder_)] = seen;
    }
    return out;
}

std::vector<std::filesystem::path> PollingWatcher::changes() {
    std::map<std::filesystem::path, Seen> now = look();
    std::vector<std::filesystem::path> out;
    for (const auto& [file, seen] : now) {
        auto before = seen_.find(file);
        // Any difference counts, so an older time is reported too; a deleted file is not, as only
        // the new snapshot is walked.
        if (before == seen_.end() || before->second.time != seen.time || before->second.size != seen.size)
            out.push_back(file);
    }
    seen_ = std::move(now);
    return out;
}

}  // namespace bakery
