#pragma once
// Runs a workload through the engine and as a plain program, interleaved in one process, and prints
// milliseconds per frame for both, their ratio and both checksums. A workload fills a Run; the two
// sides must give the same checksums, else the program fails.
//
// Arguments: --rounds N (default 5; rounds alternate which side goes first), --only engine|plain (one
// side, for timing whole processes from outside, e.g. with hyperfine). Google Benchmark's own options
// (make bench passes some) are ignored.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

#include "allocation_counter.h"

namespace bakery::bench {

struct Run {
    double setup_ms = 0;   // building the scene, up to the first frame
    double start_ms = -1;  // of that, starting the tweens (-1: not measured)
    double frames_ms = 0;  // every frame
    double total_ms = 0;   // setup, frames and teardown
    long long allocations = -1;  // heap allocations during the frames after the first (-1: not counted)
    long long count = 0;   // a count the workload checks (firings, begin-overlaps)
    double sum = 0;        // a sum of final values
};

// Keeps the compiler from dropping the work that fills these arrays.
inline void keep_one(const void* pointer) { asm volatile("" : : "g"(pointer) : "memory"); }
template <class... P>
inline void keep(P*... pointers) {
    (keep_one(pointers), ...);
}

inline double now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Times one side's whole run: body(run, begin) builds its work, runs it and tears it down (its locals go
// before it returns, so the teardown is timed too).
template <class Body>
Run whole_run(Body&& body) {
    Run run;
    const double begin = now_ms();
    body(run, begin);
    run.total_ms = now_ms() - begin;
    return run;
}

// Times the frames of a run; the setup is what came before them, since `begin`.
template <class Frames>
void time_frames(Run& run, double begin, Frames&& frames) {
    const double frames_begin = now_ms();
    run.setup_ms = frames_begin - begin;
    frames();
    run.frames_ms = now_ms() - frames_begin;
}

// The engine side: times starting the tweens (part of the setup), then runs the frames, counting the
// heap allocations of every frame after the first.
template <class StartTweens>
void run_engine_frames(Run& run, double begin, Engine& engine, int frames, StartTweens&& start_tweens) {
    const double start = now_ms();
    start_tweens();
    run.start_ms = now_ms() - start;
    time_frames(run, begin, [&] {
        engine.frame();
        const long long before = allocation_count();
        for (int f = 1; f < frames; ++f) engine.frame();
        run.allocations = allocation_count() - before;
    });
}

struct Side {
    const char* name;
    std::function<Run()> run;
};

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Relative tolerance of the sums: the two sides do the same arithmetic in the same order, but physics
// of a whole world of bodies can differ in the last bits.
inline int run_side_by_side(int argc, char** argv, const char* title, int frames, Side engine, Side plain,
                            double sum_tolerance) {
    int rounds = 5;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
            only = argv[++i];
        else if (!std::strncmp(argv[i], "--benchmark_", 12))
            continue;
        else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--only engine|plain]\n", argv[0]);
            return 2;
        }
    }
    std::printf("%s, %d frames\n", title, frames);
    std::vector<double> e_frame, p_frame, e_total, p_total, ratio, total_ratio;
    Run e{}, p{};
    for (int r = 0; r < rounds; ++r) {
        auto side = [&](Side& s, Run& out, std::vector<double>& per_frame, std::vector<double>& total) {
            out = s.run();
            per_frame.push_back(out.frames_ms / frames);
            total.push_back(out.total_ms);
            std::printf("  %-6s %.4f ms/frame  setup %.2f ms", s.name, out.frames_ms / frames, out.setup_ms);
            if (out.start_ms >= 0) std::printf(" (tweens started in %.3f ms)", out.start_ms);
            std::printf("  whole run %.1f ms", out.total_ms);
            if (out.allocations >= 0) std::printf("  %lld allocations in the frames", out.allocations);
            std::printf("  count %lld  sum %.6f\n", out.count, out.sum);
        };
        std::printf("round %d\n", r + 1);
        const bool engine_first = r % 2 == 0;
        if (only != "plain" && engine_first) side(engine, e, e_frame, e_total);
        if (only != "engine") side(plain, p, p_frame, p_total);
        if (only != "plain" && !engine_first) side(engine, e, e_frame, e_total);
        if (only.empty()) {
            ratio.push_back(e_frame.back() / p_frame.back());
            total_ratio.push_back(e_total.back() / p_total.back());
        }
    }
    if (!only.empty()) return 0;
    auto range = [](const std::vector<double>& v) {
        return std::to_string(*std::min_element(v.begin(), v.end())).substr(0, 6) + "-" +
               std::to_string(*std::max_element(v.begin(), v.end())).substr(0, 6);
    };
    std::printf("engine %s ms/frame (median %.4f), plain %s ms/frame (median %.4f)\n", range(e_frame).c_str(),
                median(e_frame), range(p_frame).c_str(), median(p_frame));
    std::printf("per frame: %.3fx (median of rounds, %s); whole run: %.3fx (median, %s)\n", median(ratio),
                range(ratio).c_str(), median(total_ratio), range(total_ratio).c_str());
    const bool counts_match = e.count == p.count;
    const bool sums_match = std::abs(e.sum - p.sum) <= sum_tolerance * std::max(1.0, std::abs(p.sum));
    std::printf("checksums: count %lld / %lld, sum %.6f / %.6f: %s\n", e.count, p.count, e.sum, p.sum,
                counts_match && sums_match ? "match" : "DIFFER");
    return counts_match && sums_match ? 0 : 1;
}

}  // namespace bakery::bench
