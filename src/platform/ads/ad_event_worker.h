#pragma once
// The worker thread of a test ad network. Like a real network's own thread it hands its events to the
// game from outside the main thread, through a post function (the engine's main-thread queue). Work is
// due at a network time; at the start of every frame the main thread calls advance_to(time) and waits
// until the worker has posted everything due by then, so a headless run delivers each event on the same
// frame every time. The web build runs the same work on the page's main loop (ad_event_worker_web.cpp).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bakery {

class AdEventWorker {
public:
    using Post = std::function<void(std::function<void()>)>;

    explicit AdEventWorker(Post post);
    ~AdEventWorker();
    AdEventWorker(const AdEventWorker&) = delete;
    AdEventWorker& operator=(const AdEventWorker&) = delete;

    // Any thread. Work due at or before the last time advanced to goes out at the next advance.
    void schedule(double due, std::function<void()> work);
    // Main thread: returns once the worker has posted, in order of due time (then of scheduling), every
    // piece of work due at or before `time`.
    void advance_to(double time);
    std::size_t pending() const;

private:
    struct Job {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    void run();
    // Takes out of `jobs` the work due at or before `now`, in the order it goes out: by due time, then by
    // the order it was scheduled in. The one rule of both forms of the worker (ad_event_worker_due.cpp).
    static std::vector<Job> take_due(std::vector<Job>& jobs, double now);
    // Due times are sums of frame times and latencies: a hair of rounding must not move an event a frame.
    static constexpr double kTimeSlack = 1e-9;

    Post post_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Job> jobs_;
    double now_ = 0;
    std::uint64_t asked_ = 0;
    std::uint64_t answered_ = 0;
    std::uint64_t next_order_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace bakery
