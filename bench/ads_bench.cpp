// The ad networks' hand-over: what the frame pays to wait for the test networks' worker threads, with
// nothing due and with 1,000 events due in one frame (scheduled, posted by the worker, drained).
#include <benchmark/benchmark.h>

#include "platform/ads/ad_event_worker.h"
#include "platform/ads/ad_system.h"
#include "platform/core/engine.h"

namespace {

void BM_FrameWithIdleAdNetworks(benchmark::State& state) {
    bakery::Engine engine;
    engine.add_system(std::make_unique<bakery::AdSystem>(engine, bakery::TestAdSettings{}));
    for (auto _ : state) engine.frame();
}
BENCHMARK(BM_FrameWithIdleAdNetworks);

void BM_ThousandEventsDueInOneFrame(benchmark::State& state) {
    bakery::Engine engine;
    auto& ads = engine.add_system(std::make_unique<bakery::AdSystem>(engine, bakery::TestAdSettings{}));
    int delivered = 0;
    for (auto _ : state) {
        const double due = ads.network_time();
        for (int i = 0; i < 1000; ++i) ads.worker_a().schedule(due, [&delivered] { ++delivered; });
        engine.frame();
    }
    benchmark::DoNotOptimize(delivered);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandEventsDueInOneFrame);

}  // namespace

BENCHMARK_MAIN();
