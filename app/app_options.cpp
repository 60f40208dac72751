/*
 * Turns the command line into an AppOptions with CLI11. Options are bound to fields of the
 * caller's struct, so parsing writes straight into it and a field whose option is not given keeps
 * its default. Number formats that need a closer look have validators, which refuse a value by
 * returning a message; rules between options are set with excludes and needs, or tested after
 * parsing. The result is an exit status, or nullopt when the caller should go on.
 */
#include "app_options.h"

#include <cmath>
#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/core/content_json.h"
#include "screenshot_name.h"
#include "script_step_kind.h"

namespace bakery {

// Defined in app_version.cpp and declared here by hand: a change of its name, parameters or
// namespace there must be made here too, or the link fails.
const char* app_version();

namespace {
// Longer runs are surely a mistake, and their frame counts would not fit an integer.
constexpr double kLongestRunSeconds = 1e7;
}  // namespace

std::optional<int> parse_app_options(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Bakery: bake and decorate a cake, by touch alone.", "bakery"};
    app.set_version_flag("--version", app_version());
    app.footer("\nScript steps (--script FILE: a JSON list of them, run in order; docs/command-line.md):\n" +
               script_steps_help());
    app.add_flag("--headless", out.headless, "No window: the fixed clock, 60 steps per game second");
    app.add_flag("--check-content", out.check_content,
                 "Check every scene, clip, picture and sound of the content folder (--content) and list the faults");
    app.add_flag("--demo", out.demo, "Play a scripted tour of the game, with a screenshot of each scene");
    app.add_option("--scene", out.scene, "Start in this scene instead of the start scene");
    app.add_option("--seconds", out.seconds, "Stop after this much game time")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double seconds = -1;
                // How much of the text stod has read. It stops quietly at the first character that
                // does not fit, so "5s" gives 5 with used at 1 of 2, and is refused below.
                std::size_t used = 0;
                try {
                    seconds = std::stod(text, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                // Written as !(seconds >= 0) so that NaN, which stod can read, is refused too. An
                // empty text makes stod throw; used and the size are then both 0, and it is the
                // starting value of -1 that refuses it. The upper bound allows 10000000 * 60 =
                // 600000000 steps of the fixed clock, which fits 32 bits.
                if (used != text.size() || !(seconds >= 0) || seconds > kLongestRunSeconds)
                    return "must be a number of game seconds from 0 to 10000000";
                return {};
            },
            "SECONDS"));
    app.add_option("--frames", out.frames, "Stop after this many frames")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                long long frames = -1;
                std::size_t used = 0;
                try {
                    frames = std::stoll(text, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                // Text such as "1.5" is read up to the point, 1 of 3 characters, and refused. A
                // number too large for long long makes stoll throw, which leaves used at 0.
                if (used != text.size() || frames < 0) return "must be a whole number of frames, 0 or more";
                return {};
            },
            "FRAMES"));
    app.add_option("--data-dir", out.data_dir, "Folder for stored settings and screenshots");
    app.add_option("--content", out.content,
                   "Content folder (scenes, art, sounds, build settings); default: found beside the executable");
    app.add_option("--config", out.config, "Build settings file (default: build-settings.json in the content folder)");
    app.add_option("--scenes", out.scenes, "Also load scenes from this folder (a name there replaces the content's)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--script", out.script, "Run a script of input steps and expectations (JSON)");
    app.add_option("--repeat", out.repeat,
                   "Play the script (or the demo) this many times in one run; each pass after the first starts "
                   "again at the start scene with the stored settings the run began with")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--memory-log", out.memory_log,
                   "At every scene load, write a line to this file: load, pass, resident memory (kB), scene");
    // excludes and needs look the other option up by name at once and throw if it has not been
    // added, so --script must come before this line, --develop before --watch and --headless
    // before --fast. Such a throw would happen outside the try block below.
    app.add_option("--monkey", out.monkey, "Play at random from this seed, then print what was seen (give --seconds)")
        ->excludes("--script");
    app.add_option("--dump-state", out.dump_state, "Write the state as JSON when the run ends ('-': standard output)");
    app.add_option_function<std::vector<std::string>>(
           "--screenshot",
           [&out](const std::vector<std::string>& v) {
               if (v.size() % 2 != 0) throw CLI::ValidationError("--screenshot", "needs a time and a file: T FILE");
               // Repeated uses arrive as one flat list: --screenshot 1 a.png --screenshot 2.5
               // b.png gives four strings, taken here in pairs.
               for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
                   double t = -1;
                   std::size_t used = 0;
                   try {
                       t = std::stod(v[i], &used);
                   } catch (const std::exception&) {
                       used = 0;
                   }
                   // stod also reads "inf", which passes t >= 0; there is no upper limit here, so
                   // isfinite has to refuse it.
                   if (used != v[i].size() || !(t >= 0) || !std::isfinite(t))
                       throw CLI::ValidationError("--screenshot",
                                                  "T must be a number of game seconds (0 or more), got \"" + v[i] + "\"");
                   if (auto problem = screenshot_name_problem(v[i + 1]))
                       throw CLI::ValidationError("--screenshot", *problem);
                   out.screenshots.push_back({t, v[i + 1]});
               }
           },
           "Write a PNG of the frame at game time T to FILE (T FILE; may repeat)")
        ->expected(2)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->type_name("T FILE")
        ->each([](const std::string&) {});
    app.add_flag("--develop", out.develop,
                 "For scene authors: show edits of the content at once (in a window) and the inspector on F1");
    app.add_flag("--watch", out.watch, "With --develop and --headless: show edits of the content at once too")
        ->needs("--develop");
    app.add_option("--fast", out.frames_per_shown_frame,
                   "With a window: the fixed clock (60 steps per game second), N game frames for each frame shown")
        ->check(CLI::Range(1, 60))
        ->excludes("--headless");
    app.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
    app.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(160, 8192));
    app.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(120, 8192));
    try {
        app.parse(argc, argv);
        // Tested after parsing, when the three fields are final whatever order the arguments came
        // in. The throw is inside the try so that it ends like other bad arguments, with a message
        // and status 2.
        if (out.repeat > 1 && !out.script && !out.demo)
            throw CLI::ValidationError("--repeat", "repeats a script: give --script or --demo");
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp and CallForVersion derive from ParseError, so their handlers must stand
        // before that one, or --help would end as a bad argument with status 2.
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << app_version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "bakery: " << text_for_message(e.what(), 500) << "\n(see bakery --help)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "bakery: bad argument: " << text_for_message(e.what(), 500) << "\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace bakery
