// The author's tools: a reload in place of the largest scene of the content (target: at most 50 ms), and
// what the open inspector costs a frame (target: at most 1 ms), on the busiest baking scene, without
// drawing and with drawing on the offscreen OpenGL renderer a window uses. The inspector's cost is the
// difference between open:1 and open:0 of the same kind.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "inspector.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "platform/storage/settings.h"
#include "platform_systems.h"

namespace bakery {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes";

// The game as a headless run sets it up, with its stored settings in memory.
struct Game {
    std::unique_ptr<Settings> settings = Settings::open_in_memory(engine_log());
    BuildSettings build = BuildSettings::load(BuildSettings::default_file());
    AppServices services{build, engine_log()};
    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;

    explicit Game(RendererChoice renderer = RendererChoice::automatic) {
        EngineConfig config;
        config.scenes_dir = kScenes;
        engine = std::make_unique<Engine>(config);
        engine->set_settings(settings.get());
        engine->set_services(&services);
        install_platform_systems(*engine, true, {}, renderer);
        engine->set_render_every_frame(false);
        render = engine->system<RenderSystem>();
    }
};

std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ReloadLargestScene(benchmark::State& state) {
    std::filesystem::path largest;
    for (const auto& entry : std::filesystem::directory_iterator(kScenes))
        if (entry.path().extension() == ".json" && (largest.empty() || entry.file_size() > std::filesystem::file_size(largest)))
            largest = entry.path();
    const std::string name = largest.stem().string();
    Game game;
    if (!game.engine->start(name)) return state.SkipWithError(("cannot load " + name).c_str());
    game.engine->run_seconds(2);
    // The file as it is, and with one colour changed: every reload finds one changed value.
    const std::string as_is = read_text(largest);
    std::string edited = as_is;
    const std::size_t at = edited.find("\"#FFFFFF\"");
    if (at == std::string::npos) return state.SkipWithError("no white to change");
    edited.replace(at, 9, "\"#FFFFFE\"");
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        game.engine->scenes().add_text(name, (flip = !flip) ? edited : as_is);
        state.ResumeTiming();
        if (!game.engine->world().reload_scene_in_place()) return state.SkipWithError("the reload failed");
    }
    state.SetLabel(name + " (" + std::to_string(as_is.size()) + " characters, " +
                   std::to_string(game.engine->world().object_count()) + " objects)");
}
BENCHMARK(BM_ReloadLargestScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InspectorFrame(benchmark::State& state) {
    const bool open = state.range(0) != 0, draw = state.range(1) != 0;
    Game game(draw ? RendererChoice::accelerated : RendererChoice::automatic);
    auto& inspector = game.engine->add_system(std::make_unique<Inspector>());
    if (!game.engine->start("Chocolate Cake")) return state.SkipWithError("cannot load the bowl scene");
    game.engine->run_seconds(2);
    if (open) {
        inspector.open(*game.engine);
        inspector.select(game.engine->world().find("Bowl"));
    }
    auto one_frame = [&] {
        game.engine->frame();
        if (draw) {
            game.engine->render_now();
            game.render->wait_until_drawn();
        }
    };
    for (int i = 0; i < 30; ++i) one_frame();  // texts laid out, pictures rasterised
    for (auto _ : state) one_frame();
    state.SetLabel(std::string(open ? "inspector open" : "inspector closed") + (draw ? ", drawn" : ", not drawn"));
}
BENCHMARK(BM_InspectorFrame)->ArgNames({"open", "draw"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bakery

BENCHMARK_MAIN();
