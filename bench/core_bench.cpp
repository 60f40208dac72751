// The engine core: loading a large scene file, the per-frame step of many behaviours, many timed calls and
// sequences due in one frame, and heap allocations per frame in steady state.

#include <benchmark/benchmark.h>

#include <memory>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

#include "allocation_counter.h"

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

// Heap allocations per frame once a scene of 1,000 objects runs: one whose behaviours do nothing, and one
// whose behaviours all step. The target is none.
template <const char* Type>
void BM_AllocationsPerFrame(benchmark::State& state) {
    Engine engine;
    engine.set_render_every_frame(false);
    engine.scenes().add_text("big", scene_of(1000, Type));
    engine.start("big");
    engine.run_frames(3);
    long long before = bench::allocation_count();
    long long frames = 0;
    for (auto _ : state) {
        engine.frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::allocation_count() - before) / static_cast<double>(frames);
}
constexpr char kIdle[] = "BenchIdle";
constexpr char kStepping[] = "BenchStepper";
BENCHMARK_TEMPLATE(BM_AllocationsPerFrame, kIdle);
BENCHMARK_TEMPLATE(BM_AllocationsPerFrame, kStepping);

}  // namespace
}  // namespace bakery

BENCHMARK_MAIN();
