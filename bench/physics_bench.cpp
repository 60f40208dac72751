// 2D physics: 300 dynamic drops settling in a bowl, 200 trigger pieces (half inside the bowl, half
// beside it) and one trigger tool moved by code across all of them, 600 frames at 1/60 s. The same
// workload runs once through the engine (objects, shapes, bodies, the physics system and contact
// delivery to a behaviour) and once on Box2D directly, side by side; the engine's overhead is the
// ratio of the two.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"

#include "physics_scene.h"

namespace {

using namespace bakery;
using namespace bakery::bench::physics_scene;

constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60.0f;

// Back and forth across the container and the pieces beside it, twice in the run.
b2Vec2 tool_place(int frame) {
    float t = static_cast<float>(frame) / static_cast<float>(kFrames);
    return {5.0f + 9.0f * std::sin(t * 4.0f * 3.14159265f), -1.5f};
}

double g_engine_ms = 0, g_raw_ms = 0;
long long g_engine_contacts = 0, g_raw_contacts = 0;

// ---- through the engine -------------------------------------------------------------------------------

void BM_EngineWorkload(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>(EngineConfig{});
        engine->add_system(std::make_unique<Physics2DSystem>());
        Object& tool = *build_engine_scene(engine->world(), tool_place(0)).tool;
        engine->frame();  // setups; the physics world is built

        auto begin = std::chrono::steady_clock::now();
        for (int f = 1; f <= kFrames; ++f) {
            b2Vec2 p = tool_place(f);
            tool.set_position({p.x, p.y, 0});
            engine->frame();
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        g_engine_ms = seconds * 1000.0 / kFrames;
        g_engine_contacts = BenchOverlapCounter::overlaps;
        state.counters["ms_per_frame"] = g_engine_ms;
        state.counters["tool_contacts"] = static_cast<double>(g_engine_contacts);
    }
}

// ---- Box2D directly -----------------------------------------------------------------------------------

void BM_RawBox2D(benchmark::State& state) {
    for (auto _ : state) {
        PlainScene scene(tool_place(0));
        scene.world.Step(kStep, 8, 3);
        scene.overlap_pass();

        auto begin = std::chrono::steady_clock::now();
        for (int f = 1; f <= kFrames; ++f) {
            scene.move_tool(tool_place(f));
            scene.world.Step(kStep, 8, 3);
            scene.overlap_pass();
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        g_raw_ms = seconds * 1000.0 / kFrames;
        g_raw_contacts = scene.begun;
        state.counters["ms_per_frame"] = g_raw_ms;
        state.counters["tool_contacts"] = static_cast<double>(g_raw_contacts);
    }
}

}  // namespace

BENCHMARK(BM_RawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EngineWorkload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EngineWorkload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_raw_ms > 0 && g_engine_ms > 0) {
        std::printf("engine %.3f ms/frame, raw Box2D %.3f ms/frame: %.3fx (tool contacts %lld and %lld)\n", g_engine_ms,
                    g_raw_ms, g_engine_ms / g_raw_ms, g_engine_contacts, g_raw_contacts);
    }
    return 0;
}
