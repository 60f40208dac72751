// Cost of one ease() call: per curve, and over all curves in turn (the mix a scene full of tweens gives).
#include "platform/tween/ease.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bakery::EaseType;

// Walks t through (0, 1) so no call can be folded away and every piece of the curves is visited.
constexpr double time_step = 1.0 / 977.0;

double next_time(double t) {
    t += time_step;
    return t < 1.0 ? t : t - 1.0;
}

void BM_EaseOneType(benchmark::State& state) {
    const auto type = static_cast<EaseType>(state.range(0));
    state.SetLabel(std::string(bakery::ease_type_name(type)));
    double t = 0.5 * time_step;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bakery::ease(type, 2.0, -3.0, t));
        t = next_time(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EaseOneType)->DenseRange(0, bakery::ease_type_count - 1);

void BM_EaseAllTypes(benchmark::State& state) {
    int type = 0;
    double t = 0.5 * time_step;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bakery::ease(static_cast<EaseType>(type), 2.0, -3.0, t));
        if (++type == bakery::ease_type_count) type = 0;
        t = next_time(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EaseAllTypes);

void BM_FluentEaseAllTypes(benchmark::State& state) {
    int type = 0;
    double t = 0.5 * time_step;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bakery::fluent_ease(static_cast<bakery::FluentEase>(type), t));
        if (++type == bakery::fluent_ease_count) type = 0;
        t = next_time(t);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FluentEaseAllTypes);

}  // namespace

BENCHMARK_MAIN();
