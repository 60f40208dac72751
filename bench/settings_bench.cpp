// Stored settings: the cost of one committed write and one read, on a real file in the temp folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/storage/settings.h"

namespace {

namespace fs = std::filesystem;

// Names a scratch folder by benchmark name and process id, so concurrent runs don't share one. It
// only deletes the folder, never creates it.
class SettingsFolder {
public:
    explicit SettingsFolder(const char* name)
        : folder_(fs::temp_directory_path() / ("bakery-bench-" + std::string(name) + "-" + std::to_string(getpid()))) {
        // A killed run skips the destructor, and process ids get reused, so leftovers are
        // possible.
        fs::remove_all(folder_);
    }
    ~SettingsFolder() { fs::remove_all(folder_); }
    const fs::path& path() const { return folder_; }

private:
    fs::path folder_;
};

void BM_SetIntCommitted(benchmark::State& state) {
    // Declared before the settings, so it is destroyed after them.
    SettingsFolder folder("set");
    bakery::Log log;
    auto settings = bakery::Settings::open(folder.path(), log);
    int value = 0;
    // Pre-increment writes 1, 2, 3 and so on, so no write repeats the previous value.
    for (auto _ : state) settings->set_int("privacy", ++value);
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    SettingsFolder folder("get");
    bakery::Log log;
    auto settings = bakery::Settings::open(folder.path(), log);
    // Untimed filling: the read below looks up one key among 101.
    for (int i = 0; i < 100; ++i) settings->set_int("key" + std::to_string(i), i);
    settings->set_int("privacy", 1);
    for (auto _ : state) benchmark::DoNotOptimize(settings->get_int("privacy"));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
