// Device services: the cost of a caught exception's log line now that it carries a stack trace, a frame
// whose behaviour throws every frame with two error reporters listening, and building the device report.

#include <benchmark/benchmark.h>

#include <stdexcept>

#include "device/GeneralScript.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/stack_trace.h"
#include "platform/storage/settings.h"

namespace bakery {

class BenchThrower : public Behaviour {
public:
    void step() override { throw std::runtime_error("thrown on purpose"); }
    static void describe(ClassBuilder<BenchThrower>&) {}
};
BAKERY_CLASS(BenchThrower)

namespace {

void BM_StackTraceHere(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(stack_trace_here());
}
BENCHMARK(BM_StackTraceHere)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAThrowingBehaviourAndTwoReporters(benchmark::State& state) {
    Engine engine;
    engine.scenes().add_text("s", R"({"format": 1, "scene": "s", "objects": [
        {"name": "a", "components": [{"type": "GeneralScript"}]},
        {"name": "b", "components": [{"type": "GeneralScript"}]},
        {"name": "c", "components": [{"type": "BenchThrower"}]}]})");
    engine.start("s");
    engine.frame();
    for (auto _ : state) engine.frame();
}
BENCHMARK(BM_FrameWithAThrowingBehaviourAndTwoReporters)->Unit(benchmark::kMicrosecond);

void BM_DeviceReport(benchmark::State& state) {
    Engine engine;
    auto settings = Settings::open_in_memory(engine_log());
    engine.set_settings(settings.get());
    engine.scenes().add_text("s", R"({"format": 1, "scene": "s", "objects": [
        {"name": "a", "components": [{"type": "GeneralScript"}]}]})");
    engine.start("s");
    engine.frame();
    GeneralScript* reporter = GeneralScript::_instance.get();
    for (auto _ : state) benchmark::DoNotOptimize(reporter->device_report());
}
BENCHMARK(BM_DeviceReport)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bakery

BENCHMARK_MAIN();
