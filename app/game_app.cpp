#include "game_app.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include <SDL.h>

#include "platform/ads/ad_system.h"
#include "platform/core/content_json.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/mail/mail_settings.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "platform/services/content_reload.h"
#include "platform/services/device_toasts.h"
#include "platform/services/parental_gate.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/settings.h"
#include "content_folder.h"
#include "inspector.h"
#include "quit_signal.h"
#include "shell/CakeGallery.h"
#include "monkey_player.h"
#include "scene_load_memory_log.h"
#include "script_runner.h"
#include "state_dump.h"
#include "platform_systems.h"
#include "window_loop.h"
#ifdef __EMSCRIPTEN__
#include "browser_frame_loop.h"
#endif

namespace bakery {

namespace {

// Log lines go to standard output, or to standard error when the state dump takes standard output, so
// that what comes out there is JSON alone. A line is cut at a length no reader wants.
std::ostream* log_stream = &std::cout;

void print_line(const LogLine& line) {
    *log_stream << '[' << log_level_name(line.level) << "] " << text_for_message(one_line_message(line.text), 4000) << '\n';
    if (line.level != LogLevel::log) log_stream->flush();
}

bool write_dump(const Engine& engine, const std::string& target, const DataFolder& data) {
    std::string text = dump_state(engine).dump(2);
    if (target == "-") {
        std::cout << text << std::endl;
        if (!std::cout) std::cerr << "bakery: cannot write the state dump to standard output\n";
        return static_cast<bool>(std::cout);
    }
    if (data.is_own_file(target)) {
        std::cerr << "bakery: cannot write the state dump to " << text_for_message(target)
                  << ": it is one of the game's own files (the stored settings or the kept cakes), which are never replaced\n";
        return false;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "bakery: cannot write the state dump to " << text_for_message(target) << ": "
                  << std::strerror(errno) << "\n";
        return false;
    }
    out << text << '\n';
    out.flush();
    if (!out) {
        std::cerr << "bakery: cannot write the state dump to " << text_for_message(target)
                  << ": the write failed (is the disk full?)\n";
        return false;
    }
    return true;
}


// The stored settings, or, when the folder cannot hold them (read-only, full, something other than a folder
// or a file in the way), settings in memory: one warning, and the game plays on with defaults.
std::unique_ptr<Settings> open_settings(const std::filesystem::path& data_dir, Log& log) {
    try {
        return Settings::open(data_dir, log);
    } catch (const std::exception& e) {
        log.warning(std::string(e.what()) + "; the game plays on with default settings and keeps none of them");
        return Settings::open_in_memory(log);
    }
}

// The start of a pass of a repeated script after the first: the game as at a launch, in the same engine.
// Every object goes (those kept across loads too), the class-wide fields take their first values again,
// the stored settings go back to `settings_at_start`, and the start scene loads. What the engine and its
// systems hold (pictures, sounds, fonts, the ad networks, the log's subscribers) stays, so that a growth
// there shows across passes.
bool start_again_as_at_launch(Engine& engine, Settings& settings,
                              const std::vector<std::pair<std::string, Settings::Entry>>& settings_at_start,
                              const std::string& start) {
    for (Object* root : engine.world().roots()) engine.world().destroy_now(*root);
    ClassRegistry::global().reset_class_fields();
    settings.replace_all(settings_at_start);
    return engine.world().load_scene_now(start);
}

}  // namespace

int run_game(const AppOptions& options) {
    std::ios::sync_with_stdio(false);
    install_quit_signal_handlers();
    log_stream = options.dump_state == "-" ? &std::cerr : &std::cout;
    Log& log = engine_log();
    int printer = log.subscribe(print_line);
    struct Unsubscribe {
        Log& log;
        int id;
        ~Unsubscribe() {
            log.unsubscribe(id);
            log_stream->flush();
        }
    } unsubscribe{log, printer};

    std::string content_error;
    const std::optional<std::filesystem::path> content = find_content_folder(options.content, content_error);
    if (!content) {
        std::cerr << "bakery: " << content_error << "\n";
        return 2;
    }

    // A bad file stops the start with its one message (status 1).
    std::optional<BuildSettings> build;
    try {
        build = BuildSettings::load(options.config ? std::filesystem::path(*options.config) : *content / "build-settings.json");
        MailSettings::from_build_settings(*build);  // a bad mail section stops the start, not the first mail
    } catch (const std::exception& e) {
        std::cerr << "bakery: " << text_for_message(e.what(), 1000) << "\n";
        return 1;
    }
    for (const std::string& warning : build->warnings()) log.warning(warning);

    // The author's tools are refused by a build for players.
    if (build->raw().contains("developer_tools") && !build->raw()["developer_tools"].is_boolean()) {
        std::cerr << "bakery: build settings \"" << build->source() << "\": key \"developer_tools\" must be true or false\n";
        return 2;
    }
    if (options.develop && build->raw().value("developer_tools", true) == false) {
        std::cerr << "bakery: --develop: this build has no developer tools (build settings \"developer_tools\": false)\n";
        return 2;
    }

    std::filesystem::path data_dir = options.data_dir ? std::filesystem::path(*options.data_dir) : default_data_folder();
    std::unique_ptr<Settings> settings = open_settings(data_dir, log);
    AppServices services(*build, log);
    services.set_data_folder(data_dir);

    const bool headless = options.headless;
    EngineConfig config;
    config.fixed_clock = headless || options.frames_per_shown_frame.has_value();
    config.scenes_dir = *content / "scenes";
    config.screen_width = options.width;
    config.screen_height = options.height;
    Engine engine(config);
    if (options.scenes) engine.scenes().scan(*options.scenes);
    // Developer scenes (the ad test panel "AdTest") exist only in a build that asks for them.
    if (build->raw().value("developer_scenes", false) == true) engine.scenes().scan(*content / "developer");
    engine.set_settings(settings.get());
    engine.set_services(&services);
    std::unique_ptr<ToastService> toasts = make_device_toasts(engine);  // Android only
    services.set_toasts(toasts.get());
    install_platform_systems(engine, headless, *content);
    // The kept cakes live in the data folder beside the stored settings.
    engine.add_system(std::make_unique<CakeGallery>(data_dir / DataFolder::kKeptCakesFolder));
    try {
        install_ad_systems(engine, *build);
    } catch (const std::exception& e) {
        std::cerr << "bakery: " << e.what() << "\n";
        return 2;
    }

    // Edits of the content show at once: in a window, and headless when asked (--watch).
    if (options.develop && (!headless || options.watch))
        engine.add_system(std::make_unique<ContentReload>(*content, FileWatcher::open(*content)));
    // The inspector opens on F1, which only a window has.
    if (options.develop && !headless) engine.add_system(std::make_unique<Inspector>());

    std::unique_ptr<ScriptRunner> script;
    std::optional<std::string> script_file = options.script;
    if (options.demo && !script_file) script_file = (*content / "scripts" / "demo.json").string();
    if (script_file) {
        try {
            script = ScriptRunner::from_file(*script_file, engine);
            script->set_data_folder(data_dir);
        } catch (const ScriptError& e) {
            std::cerr << "bakery: " << text_for_message(e.what(), 1000) << "\n";
            return 2;
        }
    }

    SceneLoadMemoryLog* memory_log = nullptr;
    if (options.memory_log) {
        try {
            auto log_file = std::make_unique<SceneLoadMemoryLog>(*options.memory_log);
            memory_log = log_file.get();
            engine.add_system(std::move(log_file));
        } catch (const std::exception& e) {
            std::cerr << "bakery: " << text_for_message(e.what(), 1000) << "\n";
            return 2;
        }
    }
    // Each pass of a repeated script starts from the stored settings the run began with.
    int pass = 1;
    const auto settings_at_start = options.repeat > 1 ? settings->all() : decltype(settings->all()){};

    std::unique_ptr<MonkeyPlayer> monkey;
    if (options.monkey) monkey = std::make_unique<MonkeyPlayer>(engine, *options.monkey);

    std::unique_ptr<WindowLoop> window;
    if (!headless) {
        window = WindowLoop::open(engine, options, services);
        if (!window) return 1;
    }
    if (!headless) services.apply_screen_state();

    // A run started in another scene first brings up the start scene for one frame, so that what it keeps
    // across loads (the ad identifiers and controller, the music) exists as when the game is played from
    // its start; that frame counts towards --frames and --seconds.
    const std::string& start = build->start_scene();
    if (options.scene && *options.scene != start) {
        if (!engine.start(start)) return 1;
        engine.set_render_every_frame(!headless);
        engine.frame();
        if (!engine.world().load_scene_now(*options.scene)) return 1;
    } else if (!engine.start(options.scene.value_or(start))) {
        return 1;
    }

    std::optional<std::uint64_t> frame_limit;
    if (options.frames) frame_limit = static_cast<std::uint64_t>(*options.frames);
    std::optional<double> time_limit = options.seconds;
    std::vector<ScreenshotRequest> shots = options.screenshots;
    std::sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::size_t next_shot = 0;
    const double steps = engine.clock().steps_per_second();

    // --frames and --seconds bound the run itself, not the game's time: every frame counts, also one under a
    // full-screen ad, where the game clock stands still. On the fixed clock (headless, --fast) --seconds S is
    // round(S x 60) frames; on the real clock it is S seconds on the wall clock.
    const auto started = std::chrono::steady_clock::now();
    const auto wall_seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    int status = 0;
    bool restart_failed = false;  // a pass of a repeated script could not start: the run ends with 1 at once
    // One frame of the run; false once the run is over. A desktop run calls it in a loop, the web
    // build once a display refresh from the browser's own loop.
    bool show_this_frame = true;  // false for all but the last game frame of a shown one (--fast)
    const auto run_one_frame = [&]() -> bool {
        if (frame_limit && engine.frames_run() >= *frame_limit) return false;
        if (time_limit && engine.clock().fixed() && engine.frames_run() >= static_cast<std::uint64_t>(std::llround(*time_limit * steps)))
            return false;
        if (time_limit && !engine.clock().fixed() && wall_seconds() >= *time_limit) return false;
        if (services.quit_requested() || quit_signal_received()) return false;
        if (window && !window->pump()) return false;
        if (script) {
            auto s = script->tick();
            if (s == ScriptRunner::Status::failed) {
                std::cerr << "bakery: " << text_for_message(script->failure(), 1000) << "\n";
                status = 3;
                return false;
            }
            if (auto file = script->pending_screenshot()) {
                std::string error;
                bool ok = take_screenshot(engine, data_dir, *file, error);
                script->screenshot_done(ok, error);
                return true;
            }
            if (s == ScriptRunner::Status::finished && pass < options.repeat) {
                ++pass;
                if (memory_log) memory_log->set_pass(pass);
                if (!start_again_as_at_launch(engine, *settings, settings_at_start, start)) {
                    restart_failed = true;
                    return false;
                }
                script->restart();
                return true;
            }
            if (s == ScriptRunner::Status::finished && !frame_limit && !time_limit) return false;
        }
        if (monkey) monkey->tick();
        const double frame_time = engine.clock().time();
        engine.set_render_every_frame(!headless && show_this_frame);
        engine.frame();
        // The frame that started at or after a shot's time is the one it shows.
        while (next_shot < shots.size() && frame_time + 1e-9 >= shots[next_shot].time) {
            std::string error;
            if (!take_screenshot(engine, data_dir, shots[next_shot].file, error)) {
                std::cerr << "bakery: screenshot failed: " << text_for_message(error, 1000) << "\n";
                status = 1;
            }
            ++next_shot;
        }
        return true;
    };
    // What the run does once its last frame ran: the late shots, the monkey's summary, the state dump.
    const auto finish_run = [&]() -> int {
        if (restart_failed) return 1;
        // Shots asked for at or before the time the run ended show its last frame; later ones cannot be taken.
        for (; next_shot < shots.size(); ++next_shot) {
            if (shots[next_shot].time > engine.clock().time() + 1e-9) {
                std::cerr << "bakery: screenshot at " << shots[next_shot].time << " s was not taken: the run ended at "
                          << engine.clock().time() << " s\n";
                if (status == 0) status = 1;
                continue;
            }
            std::string error;
            if (!take_screenshot(engine, data_dir, shots[next_shot].file, error)) {
                std::cerr << "bakery: screenshot failed: " << text_for_message(error, 1000) << "\n";
                if (status == 0) status = 1;
            }
        }
        if (monkey) *log_stream << monkey->summary() << std::flush;
        if (options.dump_state && !write_dump(engine, *options.dump_state, DataFolder(data_dir)) && status == 0) status = 1;
        return status;
    };
    // One frame shown: one game frame, or with --fast several, of which only the last is drawn.
    const int frames_per_shown = options.frames_per_shown_frame.value_or(1);
    const auto run_shown_frame = [&]() -> bool {
        for (int i = 0; i < frames_per_shown; ++i) {
            show_this_frame = i + 1 == frames_per_shown;
            if (!run_one_frame()) return false;
        }
        return true;
    };
#ifdef __EMSCRIPTEN__
    // Never returns: from here the browser calls the frames, once a display refresh.
    run_frames_in_browser(engine, run_shown_frame, finish_run);
#endif
    while (run_shown_frame()) {
        if (window) window->keep_pace();
    }
    return finish_run();
}

}  // namespace bakery
