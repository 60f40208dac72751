// The whole play-through of a cake on the real binary, headless: the demo (or a script given with
// --script FILE) from the splash screen to the kept cake in the gallery. Prints the wall time against the
// game time it played (target: at least 100 times faster than real time) and the peak memory of the game's
// process, taken from the kernel's own account of the child (target: at most 60 MB).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

std::string g_script;  // empty: the demo

struct Playthrough {
    bool ok = false;
    std::string why;
    double wall_seconds = 0;
    double game_seconds = 0;
    double peak_rss_mb = 0;
};

Playthrough play_once() {
    Playthrough result;
    const auto data = std::filesystem::temp_directory_path() / ("bakery-playthrough-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string dump = (data / "end.json").string();
    std::vector<std::string> args = {BAKERY_BINARY, "--headless", "--data-dir", data.string(), "--dump-state", dump};
    if (g_script.empty()) args.push_back("--demo");
    else {
        args.push_back("--script");
        args.push_back(g_script);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);  // the log
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, BAKERY_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.why = "the game could not be started";
        return result;
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    result.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.why = "the play-through did not finish (exit status " +
                     std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    } else {
        std::ifstream in(dump);
        const auto state = nlohmann::json::parse(in, nullptr, false);
        if (state.is_discarded() || !state.contains("time")) result.why = "the game wrote no state dump";
        else {
            result.game_seconds = state["time"].get<double>();
            result.ok = true;
        }
    }
    std::filesystem::remove_all(data);
    return result;
}

void BM_PlaythroughHeadless(benchmark::State& state) {
    double game = 0, wall = 0, peak = 0;
    for (auto _ : state) {
        const Playthrough p = play_once();
        if (!p.ok) {
            state.SkipWithError(p.why.c_str());
            return;
        }
        state.SetIterationTime(p.wall_seconds);
        game = p.game_seconds;
        wall += p.wall_seconds;
        if (p.peak_rss_mb > peak) peak = p.peak_rss_mb;
    }
    const double mean_wall = wall / static_cast<double>(state.iterations());
    state.counters["game_s"] = game;
    state.counters["x_real_time"] = game / mean_wall;
    state.counters["peak_rss_MB"] = peak;
    std::printf("play-through: %.1f s of game time in %.3f s of wall time (%.0fx real time; target >= 100x), "
                "peak memory %.1f MB (target <= 60 MB)\n",
                game, mean_wall, game / mean_wall, peak);
}
BENCHMARK(BM_PlaythroughHeadless)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--script") g_script = std::filesystem::absolute(argv[i + 1]).string();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
