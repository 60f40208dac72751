// Drawing: every scene of the game at 1280×720 on the offscreen OpenGL renderer, which is what draws a
// window's frames (the busiest one is the figure that matters: target 4 ms a frame), the same on the
// software renderer of headless runs (which draws only screenshots), there also at 4K (3840×2160, where the
// pictures are cut into pieces the renderer draws safely), a frame of 300 alpha sprites, and the
// time from launching the game to its first drawn frame, headless and in a window (target 100 ms).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "platform/storage/settings.h"
#include "platform_systems.h"
#include "window_loop.h"

extern char** environ;

namespace bakery {
namespace {

// The stored settings' folder of the process `pid`.
std::filesystem::path data_folder_of(pid_t pid) {
    return std::filesystem::temp_directory_path() / ("bakery-render-bench-data-" + std::to_string(pid));
}

// A folder that goes with its owner.
struct OwnFolder {
    std::filesystem::path path;
    explicit OwnFolder(std::filesystem::path p) : path(std::move(p)) { std::filesystem::create_directories(path); }
    ~OwnFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The game as a headless run sets it up, at 1280×720.
struct Game {
    OwnFolder data{data_folder_of(::getpid())};
    std::unique_ptr<Settings> settings;
    BuildSettings build = BuildSettings::load(BuildSettings::default_file());
    AppServices services{build, engine_log()};
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;

    explicit Game(bool window = false, RendererChoice renderer = RendererChoice::automatic) {
        settings = Settings::open(data.path, engine_log());
        EngineConfig config;
        config.scenes_dir = std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes";
        engine = std::make_unique<Engine>(config);
        engine->set_settings(settings.get());
        engine->set_services(&services);
        install_platform_systems(*engine, !window, {}, renderer);
        engine->set_render_every_frame(false);
        render = engine->system<RenderSystem>();
    }
};

void draw_frames(benchmark::State& state, Game& game) {
    game.engine->render_now();  // pictures rasterised before timing
    game.render->wait_until_drawn();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        game.engine->render_now();
        game.render->wait_until_drawn();
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    double per_frame = ms / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ms_per_frame"] = per_frame;
    state.counters["fps"] = 1000.0 / per_frame;
}

void BM_DrawScene(benchmark::State& state, std::string scene, RendererChoice renderer, int width, int height) {
    Game game(false, renderer);
    game.engine->set_screen_size(width, height);
    if (!game.engine->start(scene)) {
        state.SkipWithError(("cannot load " + scene).c_str());
        return;
    }
    game.engine->run_seconds(2);  // past the opening motions
    draw_frames(state, game);
    state.SetLabel(scene + " (" + game.render->backend() + ")");
}

// 300 translucent shapes with outlines over the screen, state.range(0) pixels across each (at 80 px a unit),
// circles and rounded squares in turn (state.range(1) 1), or all circles, which share one texture and so are
// drawn in one call (0).
void BM_Draw300AlphaSprites(benchmark::State& state) {
    Game game(false, RendererChoice::accelerated);
    const float size = static_cast<float>(state.range(0)) / 80.0f;
    const bool mixed = state.range(1) != 0;
    std::string objects = R"([{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                               "components": [{"type": "Camera", "orthographic_size": 4.5}]})";
    for (int i = 0; i < 300; ++i) {
        float x = static_cast<float>(i % 20) * 0.7f - 7, y = static_cast<float>(i / 20) * 0.55f - 4;
        objects += R"(, {"name": "S", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                   R"(, 0], "components": [{"type": "Sprite", "shape": ")" + (i % 2 || !mixed ? "circle" : "rounded_rect") +
                   R"(", "size": [)" + std::to_string(size) + ", " + std::to_string(size) +
                   R"(], "color": [1, 0.5, 0.3, 0.6], "outline_width": 3, "order": )" +
                   std::to_string(i % 7) + "}]}";
    }
    game.engine->scenes().add_text("Bench", R"({"format": 1, "scene": "Bench", "objects": )" + objects + "]}");
    game.engine->start("Bench");
    game.engine->frame();
    draw_frames(state, game);
}
BENCHMARK(BM_Draw300AlphaSprites)
    ->ArgNames({"px", "mixed"})
    ->Args({48, 1})
    ->Args({112, 1})
    ->Args({48, 0})
    ->Args({112, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Launch to the first drawn frame: this program started again with --first-frame sets the game up as a
// headless run does (build settings, stored settings, every platform system), starts the start scene, runs its
// first frame and draws it, then prints the monotonic time; the figure is that time less the moment of the
// launch. A window's first frame takes the same steps.
int first_frame_child(bool window) {
    Game game(window);
    std::unique_ptr<WindowLoop> loop;
    if (window) {
        loop = WindowLoop::open(*game.engine, AppOptions{}, game.services);
        if (!loop) return 1;
        game.services.apply_screen_state();
        loop->pump();
    }
    if (!game.engine->start(game.build.start_scene())) return 1;
    game.engine->frame();
    game.engine->render_now();
    game.render->wait_until_drawn();
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    // The figure is taken; tearing down is not part of it, only removing what the run made.
    std::error_code ignored;
    std::filesystem::remove_all(game.data.path, ignored);
    std::_Exit(0);
}

void BM_LaunchToFirstFrame(benchmark::State& state, const char* mode) {
    std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<double> launches_ms;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {self.data(), const_cast<char*>(mode), nullptr};
        auto launched = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string text;
        char buf[64];
        for (ssize_t n; rc == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        if (rc == 0) {
            waitpid(pid, &status, 0);
            // What a child that failed or crashed left behind.
            std::error_code ignored;
            std::filesystem::remove_all(data_folder_of(pid), ignored);
        }
        if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
            state.SkipWithError("the first frame was not drawn");
            break;
        }
        long long drawn = std::stoll(text);  // the child prints nothing else
        long long start = std::chrono::duration_cast<std::chrono::nanoseconds>(launched.time_since_epoch()).count();
        state.SetIterationTime(static_cast<double>(drawn - start) / 1e9);
        launches_ms.push_back(static_cast<double>(drawn - start) / 1e6);
    }
    // The machine is shared: the median and the range say more than the mean.
    if (launches_ms.empty()) return;
    std::sort(launches_ms.begin(), launches_ms.end());
    state.counters["median_ms"] = launches_ms[launches_ms.size() / 2];
    state.counters["min_ms"] = launches_ms.front();
    state.counters["max_ms"] = launches_ms.back();
}
BENCHMARK_CAPTURE(BM_LaunchToFirstFrame, headless, "--first-frame")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

}  // namespace
}  // namespace bakery

int main(int argc, char** argv) {
    const bool window_child = argc == 2 && std::string(argv[1]) == "--first-window-frame";
    if (!window_child) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 2 && std::string(argv[1]) == "--first-frame") return bakery::first_frame_child(false);
    if (argc == 2 && std::string(argv[1]) == "--first-window-frame") return bakery::first_frame_child(true);
    // In a window, when there is a display (xvfb-run gives one).
    if (const char* display = std::getenv("DISPLAY"); display && *display)
        benchmark::RegisterBenchmark("BM_LaunchToFirstFrame/window", bakery::BM_LaunchToFirstFrame, "--first-window-frame")
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(10);
    bakery::engine_log();  // lines from the game's scenes stay in the process
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::string scene = entry.path().stem().string();
        benchmark::RegisterBenchmark(("BM_DrawScene/" + scene).c_str(), bakery::BM_DrawScene, scene,
                                     bakery::RendererChoice::accelerated, 1280, 720)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("BM_DrawSceneSoftware/" + scene).c_str(), bakery::BM_DrawScene, scene,
                                     bakery::RendererChoice::software, 1280, 720)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        // A 4K screen headless: pictures far larger than the software renderer's triangles hold, cut in pieces.
        benchmark::RegisterBenchmark(("BM_DrawSceneSoftware4K/" + scene).c_str(), bakery::BM_DrawScene, scene,
                                     bakery::RendererChoice::software, 3840, 2160)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
