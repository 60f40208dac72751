// The engine core: loading a large scene file, the per-frame step of many behaviours, many timed calls and
// sequences due in one frame, and heap allocations per frame in steady state.

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace {
std::atomic<long long> g_allocations{0};
}

// Counting replacements of the global allocation functions, on malloc and free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bakery {

class BenchStepper : public Behaviour {
public:
    int ticks = 0;
    float speed = 1;
    void step() override {
        ++ticks;
        if (ticks < 0) object().set_name("never");  // keeps the step from being optimised away
    }
    void Tick() { ++ticks; }
    Sequence Wait() {
        co_await wait_seconds(0.5);
        ++ticks;
    }
    static void describe(ClassBuilder<BenchStepper>& c) {
        c.field("speed", &BenchStepper::speed);
        c.op("Tick", &BenchStepper::Tick);
        c.sequence("Wait", &BenchStepper::Wait);
    }
};
BAKERY_CLASS(BenchStepper)

class BenchIdle : public Behaviour {
public:
    static void describe(ClassBuilder<BenchIdle>&) {}
};
BAKERY_CLASS(BenchIdle)

namespace {

std::string scene_of(int count, const char* type) {
    std::string objects;
    for (int i = 0; i < count; ++i) {
        if (i) objects += ",";
        objects += R"({"id": "o)" + std::to_string(i) + R"(", "name": "object )" + std::to_string(i) +
                   R"(", "position": [1, 2, 0], "components": [{"type": "Sprite", "color": "#FFCA28", "order": 3},
                   {"type": ")" + type + "\"}]}";
    }
    return R"({"format": 1, "scene": "big", "objects": [)" + objects + "]}";
}

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    std::string text = scene_of(1000, "BenchStepper");
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        engine->scenes().add_text("big", text);
        state.ResumeTiming();
        bool loaded = engine->start("big");  // read, parse, check, build, create
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("load failed");
            break;
        }
    }
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

void BM_FrameOf1000Steppers(benchmark::State& state) {
    Engine engine;
    engine.set_render_every_frame(false);
    engine.scenes().add_text("big", scene_of(1000, "BenchStepper"));
    engine.start("big");
    engine.run_frames(2);
    for (auto _ : state) engine.frame();
    // Time is per frame; divide by 1,000 for the time per behaviour.
}
BENCHMARK(BM_FrameOf1000Steppers);

// 1,000 timed calls and 1,000 sequences all due on the same frame; the time is of that frame alone.
void BM_1000TimedCallsAnd1000SequencesDue(benchmark::State& state) {
    std::string text = scene_of(1000, "BenchStepper");
    for (auto _ : state) {
        state.PauseTiming();
        auto owned = std::make_unique<Engine>();
        Engine& engine = *owned;
        engine.scenes().add_text("big", text);
        engine.start("big");
        engine.run_frames(1);
        for (Object* o : engine.world().objects()) {
            auto* b = o->get_component<BenchStepper>();
            b->invoke("Tick", 0.5);
            b->start_sequence("Wait");
        }
        engine.run_frames(30);  // started at 1/60 s; due at 0.5 + 1/60 s, the next frame
        state.ResumeTiming();
        engine.frame();
        state.PauseTiming();
        bool finished = engine.world().running_sequences() == 0;
        owned.reset();
        state.ResumeTiming();
        if (!finished) {
            state.SkipWithError("sequences did not finish");
            break;
        }
    }
}
BENCHMARK(BM_1000TimedCallsAnd1000SequencesDue)->Unit(benchmark::kMicrosecond);

// A scene that does nothing: no heap allocation per frame once it runs.
void BM_AllocationsPerIdleFrame(benchmark::State& state) {
    Engine engine;
    engine.set_render_every_frame(false);
    engine.scenes().add_text("big", scene_of(1000, "BenchIdle"));
    engine.start("big");
    engine.run_frames(3);
    long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine.frame();
        ++frames;
    }
    double per_frame = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["allocations_per_frame"] = per_frame;
}
BENCHMARK(BM_AllocationsPerIdleFrame);

// The same for a scene whose 1,000 behaviours step every frame.
void BM_AllocationsPerSteppingFrame(benchmark::State& state) {
    Engine engine;
    engine.set_render_every_frame(false);
    engine.scenes().add_text("big", scene_of(1000, "BenchStepper"));
    engine.start("big");
    engine.run_frames(3);
    long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine.frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_AllocationsPerSteppingFrame);

}  // namespace
}  // namespace bakery

BENCHMARK_MAIN();
