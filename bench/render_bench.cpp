// Drawing: every scene of the game at 1280×720 on the offscreen OpenGL renderer (the busiest one is the
// figure that matters: target 4 ms a frame), a frame of 300 alpha sprites, and the time from launching
// the game to its first drawn frame written out (target 150 ms).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "platform/storage/settings.h"
#include "platform_systems.h"

extern char** environ;

namespace bakery {
namespace {

std::filesystem::path temp_folder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("bakery-render-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The game as a headless run sets it up, at 1280×720.
struct Game {
    std::unique_ptr<Settings> settings;
    BuildSettings build = BuildSettings::load(BuildSettings::default_file());
    AppServices services{build, engine_log()};
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;

    Game() {
        settings = Settings::open(temp_folder("data"), engine_log());
        EngineConfig config;
        config.scenes_dir = std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes";
        engine = std::make_unique<Engine>(config);
        engine->set_settings(settings.get());
        engine->set_services(&services);
        install_platform_systems(*engine, true);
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

void BM_DrawScene(benchmark::State& state, std::string scene) {
    Game game;
    if (!game.engine->start(scene)) {
        state.SkipWithError(("cannot load " + scene).c_str());
        return;
    }
    game.engine->run_seconds(2);  // past the opening motions
    draw_frames(state, game);
    state.SetLabel(scene + " (" + game.render->backend() + ")");
}

void BM_Draw300AlphaSprites(benchmark::State& state) {
    Game game;
    std::string objects = R"([{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                               "components": [{"type": "Camera", "orthographic_size": 4.5}]})";
    for (int i = 0; i < 300; ++i) {
        float x = static_cast<float>(i % 20) * 0.7f - 7, y = static_cast<float>(i / 20) * 0.55f - 4;
        objects += R"(, {"name": "S", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
                   R"(, 0], "components": [{"type": "Sprite", "shape": ")" + (i % 2 ? "circle" : "rounded_rect") +
                   R"(", "size": [1.4, 1.4], "color": [1, 0.5, 0.3, 0.6], "outline_width": 3, "order": )" +
                   std::to_string(i % 7) + "}]}";
    }
    game.engine->scenes().add_text("Bench", R"({"format": 1, "scene": "Bench", "objects": )" + objects + "]}");
    game.engine->start("Bench");
    game.engine->frame();
    draw_frames(state, game);
}
BENCHMARK(BM_Draw300AlphaSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

// Launch to the first frame on disk: `bakery --headless --frames 1 --screenshot 0 first.png`, the whole
// process (SDL and OpenGL start, build settings, stored settings, the start scene, the frame, the PNG).
void BM_LaunchToFirstFrame(benchmark::State& state) {
    std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bakery";
    auto data = temp_folder("launch");
    std::string bin = binary.string(), dir = data.string();
    for (auto _ : state) {
        char* argv[] = {bin.data(), const_cast<char*>("--headless"), const_cast<char*>("--frames"), const_cast<char*>("1"),
                        const_cast<char*>("--screenshot"), const_cast<char*>("0"), const_cast<char*>("first.png"),
                        const_cast<char*>("--data-dir"), dir.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start bakery");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !std::filesystem::exists(data / "first.png")) {
            state.SkipWithError("bakery did not write its first frame");
            break;
        }
        std::filesystem::remove(data / "first.png");
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace bakery

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    bakery::engine_log();  // lines from the game's scenes stay in the process
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::string scene = entry.path().stem().string();
        benchmark::RegisterBenchmark(("BM_DrawScene/" + scene).c_str(), bakery::BM_DrawScene, scene)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
