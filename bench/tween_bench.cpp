// The tweening libraries under load: 10,000 running tweens advanced for 600 frames of 1/60 s.
//
// Figures: ns_per_tween_frame (the time of one frame divided by the number of tweens) and
// allocs_per_frame (heap allocations made while the frames ran, counted by the replaced global
// operator new below; 0 means a running tween allocates nothing). Beside the library, the same mix of
// tweens written as a plain array over plain positions, to show the price of objects, weak handles and
// the transform writes.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_system.h"

#include "allocation_counter.h"

namespace bakery {
namespace {

constexpr int kTweens = 10'000;
constexpr int kFrames = 600;

// The kind of the i-th tween: moves, turns and scales, every ease, loop and pingPong, passes of 0.5 to
// 2 s. `group` tweens in a row share a kind, as the tweens of one row of buttons do; with a group of 1
// every tween differs from the one before (the worst case for the processor's branch prediction).
struct Kind {
    int shape;  // 0 move, 1 rotate, 2 scale
    EaseType ease;
    LoopType loop;
    double time;
};
Kind kind_of(int i, int group) {
    int k = i / group;
    return {k % 3, static_cast<EaseType>(k % ease_type_count), k % 2 ? LoopType::pingPong : LoopType::loop,
            0.5 + 0.25 * (k % 7)};
}

void start_mix(Engine& engine, int group) {
    World& world = engine.world();
    for (int i = 0; i < kTweens; ++i) {
        Object& o = world.create_object("tweened");
        o.set_position({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        const Kind kind = kind_of(i, group);
        TweenSettings settings;
        settings.time = kind.time;
        settings.ease = kind.ease;
        settings.loop = kind.loop;
        switch (kind.shape) {
            case 0:
                settings.x = o.position().x + 1.0f;
                settings.y = o.position().y - 0.5f;
                tween::move_to(o, settings);
                break;
            case 1:
                settings.z = -90.0f;
                tween::rotate_to(o, settings);
                break;
            default:
                settings.x = 1.2f;
                settings.y = 1.2f;
                tween::scale_to(o, settings);
                break;
        }
    }
}

void report(benchmark::State& state, double seconds, long allocations, long frames) {
    state.counters["ns_per_tween_frame"] = seconds * 1e9 / (static_cast<double>(kTweens) * static_cast<double>(frames));
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

double now_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whole engine frames: every phase runs, and the tweens are the only work in them.
// Runs kFrames frames per iteration, timing them and counting their heap allocations.
void measure_frames(benchmark::State& state, Engine& engine) {
    long allocations = 0, frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        double started = now_seconds();
        long before = bench::allocation_count();
        for (int f = 0; f < kFrames; ++f) engine.frame();
        allocations += bench::allocation_count() - before;
        seconds += now_seconds() - started;
        frames += kFrames;
    }
    report(state, seconds, allocations, frames);
}

void BM_TweenLibraryFrames(benchmark::State& state) {
    Engine engine;
    engine.add_system(std::make_unique<TweenSystem>());
    engine.set_render_every_frame(false);
    start_mix(engine, static_cast<int>(state.range(0)));
    engine.frame();  // every tween has begun
    measure_frames(state, engine);
}
BENCHMARK(BM_TweenLibraryFrames)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(5);

// The fluent library: 10,000 local-x tweens long enough to run through the 600 frames.
void BM_FluentLibraryFrames(benchmark::State& state) {
    Engine engine;
    engine.add_system(std::make_unique<TweenSystem>());
    engine.set_render_every_frame(false);
    for (int i = 0; i < kTweens; ++i) {
        Object& o = engine.world().create_object("star");
        int k = i / static_cast<int>(state.range(0));
        fluent::move_local_x(o, 100.0f, 1e6).set_ease(static_cast<FluentEase>(1 + k % 35));
    }
    engine.frame();
    measure_frames(state, engine);
}
BENCHMARK(BM_FluentLibraryFrames)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: the same mix as plain structs writing into a plain array of positions.
void BM_PlainArray(benchmark::State& state) {
    struct Plain {
        int target;
        Vec3 start, end;
        double elapsed, duration;
        EaseType ease;
        bool ping_pong, backwards;
    };
    std::vector<Vec3> values(kTweens);
    std::vector<Plain> tweens;
    for (int i = 0; i < kTweens; ++i) {
        const Kind kind = kind_of(i, static_cast<int>(state.range(0)));
        tweens.push_back({i, {0, 0, 0}, {1, -0.5f, 0}, 0.0, kind.time, kind.ease, kind.loop == LoopType::pingPong, false});
    }
    const double dt = 1.0 / 60.0;
    long allocations = 0, frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        double started = now_seconds();
        long before = bench::allocation_count();
        for (int f = 0; f < kFrames; ++f) {
            for (Plain& t : tweens) {
                t.elapsed += dt;
                if (t.elapsed >= t.duration) {
                    t.elapsed -= t.duration;
                    if (t.ping_pong) t.backwards = !t.backwards;
                }
                auto p = static_cast<float>(ease_progress(t.ease, t.elapsed / t.duration));
                Vec3 a = t.backwards ? t.end : t.start, b = t.backwards ? t.start : t.end;
                values[static_cast<std::size_t>(t.target)] = {a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p,
                                                              a.z + (b.z - a.z) * p};
            }
            benchmark::DoNotOptimize(values.data());
        }
        allocations += bench::allocation_count() - before;
        seconds += now_seconds() - started;
        frames += kFrames;
    }
    report(state, seconds, allocations, frames);
}
BENCHMARK(BM_PlainArray)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace bakery

BENCHMARK_MAIN();
