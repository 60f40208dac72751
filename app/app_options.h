#pragma once
// The command line of `bakery` (docs/command-line.md).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bakery {

struct ScreenshotRequest {
    double time = 0;   // game seconds
    std::string file;
};

struct AppOptions {
    bool headless = false;
    // With a window: the fixed clock, this many game frames for each frame shown (a script plays that many
    // times faster than real time). None: the real clock.
    std::optional<int> frames_per_shown_frame;
    bool demo = false;
    bool check_content = false;  // check the content folder and end (docs/authoring.md)
    std::optional<std::string> scene;
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::optional<std::string> data_dir;
    std::optional<std::string> config;
    std::optional<std::string> content;  // the content folder; default: found beside the executable
    std::optional<std::string> scenes;  // a further folder of scene files (tests)
    std::optional<std::string> script;
    int repeat = 1;  // passes of the script (or the demo) in one run (docs/reliability.md, the soak)
    std::optional<std::string> memory_log;  // a line per scene load with the resident memory
    std::optional<std::uint64_t> monkey;  // the seed of a run of random play (docs/reliability.md)
    std::optional<std::string> dump_state;  // "-" for standard output
    std::vector<ScreenshotRequest> screenshots;
    // The author's tools (docs/authoring.md): edits shown at once (in a window; headless with --watch)
    // and the inspector on F1. Refused by a build whose settings say "developer_tools": false.
    bool develop = false;
    bool watch = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
};

// Parses argv. Returns the exit status to end with (0 after --help, 2 on a bad argument, with the message
// on standard error), or nullopt to go on.
std::optional<int> parse_app_options(int argc, char** argv, AppOptions& out);

}  // namespace bakery
