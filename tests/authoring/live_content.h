#pragma once
// A content folder of a test's own, watched as the game watches its content with --develop: files are
// written between frames, and the next frame applies them.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/content_reload.h"
#include "platform/services/file_watcher.h"
#include "support/temp_folder.h"

namespace bakery::testing {

inline void write_file(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of the log that hold `text`.
inline std::size_t lines_holding(const LogRecorder& log, const std::string& text) {
    std::size_t n = 0;
    for (const LogLine& line : log.lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

// Watches `folder` for `engine`; scenes written with scene() join its catalogue.
class LiveContent {
public:
    LiveContent(Engine& engine, std::filesystem::path folder) : engine_(engine), folder_(std::move(folder)) {
        for (const char* sub : {"scenes", "art", "sounds", "animations"}) std::filesystem::create_directories(folder_ / sub);
        reload_ = &engine.add_system(std::make_unique<ContentReload>(folder_, FileWatcher::open(folder_)));
    }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path scene_file(const std::string& name) const { return folder_ / "scenes" / (name + ".json"); }
    void scene(const std::string& name, const std::string& text) {
        write_file(scene_file(name), text);
        engine_.scenes().add(name, scene_file(name));
    }
    ContentReload& reload() { return *reload_; }

private:
    Engine& engine_;
    std::filesystem::path folder_;
    ContentReload* reload_;
};

}  // namespace bakery::testing
