// How seldom random taps get through the grown-ups' check. Each iteration is one asking: the check opens
// and a child taps at random until it closes, through the real UI clicks (a press on one frame, the release
// on the next). Counted: the openings that showed a task, the passes, the taps. docs/reliability.md works
// out the chance from the layout; these runs measure it.
//   - over the whole screen (16:9 and 4:3): uniform points anywhere, as a child slapping the tablet;
//   - on the keys alone: uniform points on the ten number keys and the close button, the child who only
//     taps what looks pressable (the bound that holds whatever the layout around the keys).
// The engine's fixed clock runs at 4 frames a second here: the check has no rule on how fast taps come, and
// its rest after three wrong answers (30 s), waited out before the next asking, is then 120 frames.
#include <random>

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/input/ui_clicks.h"
#include "platform/render/ui.h"
#include "platform/services/parental_gate.h"

namespace {

using bakery::Vec2;

struct GateBench {
    GateBench(int width, int height) : engine(config()) {
        engine.set_screen_size(width, height);
        engine.add_system(std::make_unique<bakery::UiClickSystem>());
        gate = &engine.add_system(std::make_unique<bakery::ParentalGate>(true, 20270101u));
        engine.scenes().add_text("empty", R"({"format": 1, "scene": "empty", "objects": []})");
        engine.start("empty");
    }
    static bakery::EngineConfig config() {
        bakery::EngineConfig c;
        c.steps_per_second = 4;
        return c;
    }
    void tap(Vec2 at) {
        engine.input().feed_pointer_move(at);
        engine.input().feed_pointer_down(at);
        engine.frame();
        engine.input().feed_pointer_up(at);
        engine.frame();
        ++taps;
    }
    // One opening, tapped at `where()` points until the check closes. A check that rests is left alone until
    // the rest is over (the frames run on), so that every asking shows a task.
    template <class Where>
    void one_asking(Where where) {
        while (gate->resting(engine)) engine.frame();
        bool passed = false;
        const int tasks_before = gate->tasks_shown();
        bakery::ParentalGate::ask(engine, [&passed] { passed = true; });
        while (gate->is_open()) tap(where());
        openings += gate->tasks_shown() - tasks_before;
        passes += passed ? 1 : 0;
    }
    void report(benchmark::State& state) const {
        state.counters["openings"] = static_cast<double>(openings);
        state.counters["passes"] = static_cast<double>(passes);
        state.counters["taps_per_opening"] = static_cast<double>(taps) / static_cast<double>(std::max(1LL, openings));
    }

    bakery::Engine engine;
    bakery::ParentalGate* gate = nullptr;
    std::mt19937_64 random{7};
    long long openings = 0, passes = 0, taps = 0;
};

void BM_RandomTapsOverTheWholeScreen(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    GateBench b(width, height);
    std::uniform_real_distribution<float> x(0, static_cast<float>(width)), y(0, static_cast<float>(height));
    for (auto _ : state) b.one_asking([&] { return Vec2{x(b.random), y(b.random)}; });
    b.report(state);
}
BENCHMARK(BM_RandomTapsOverTheWholeScreen)->Args({1920, 1080})->Args({1024, 768})->Iterations(50000)->Unit(benchmark::kMicrosecond);

void BM_RandomTapsOnTheKeysAlone(benchmark::State& state) {
    GateBench b(1920, 1080);
    for (auto _ : state) {
        // Where the keys and the close button are in this opening, each drawn by its area.
        b.one_asking([&] {
            std::vector<bakery::ScreenRect> keys;
            std::vector<double> areas;
            b.engine.world().for_each_object([&](bakery::Object& o) {
                if (o.active() && o.get_component<bakery::ParentalGateKey>() &&
                    o.get_component<bakery::ParentalGateKey>()->digit != bakery::ParentalGateKey::kOutside) {
                    keys.push_back(bakery::ui_screen_rect(b.engine, o));
                    areas.push_back(static_cast<double>(keys.back().w * keys.back().h));
                }
            });
            const bakery::ScreenRect& r = keys[std::discrete_distribution<std::size_t>(areas.begin(), areas.end())(b.random)];
            std::uniform_real_distribution<float> u(0, 1);
            return Vec2{r.x + u(b.random) * r.w, r.y + u(b.random) * r.h};
        });
    }
    b.report(state);
}
BENCHMARK(BM_RandomTapsOnTheKeysAlone)->Iterations(200000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
