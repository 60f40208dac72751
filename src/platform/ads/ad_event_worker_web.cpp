// The page's form of a test ad network's worker: the work runs on the page's main loop, handed over at the
// same point of the frame and in the same order as the desktop's thread would post it. A page's main thread
// cannot sleep while it waits for another thread (its wait spins and takes the frame's time), so no thread
// is started here.
#include "platform/ads/ad_event_worker.h"

#ifdef __EMSCRIPTEN__

#include <algorithm>
#include <iterator>

namespace bakery {

namespace {
// Due times are sums of frame times and latencies: a hair of rounding must not move an event a frame.
constexpr double kTimeSlack = 1e-9;
}  // namespace

AdEventWorker::AdEventWorker(Post post) : post_(std::move(post)) {}

AdEventWorker::~AdEventWorker() = default;

void AdEventWorker::schedule(double due, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    jobs_.push_back({due, next_order_++, std::move(work)});
}

void AdEventWorker::advance_to(double time) {
    std::vector<Job> due;
    {
        std::lock_guard lock(mutex_);
        now_ = time;
        auto split = std::partition(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.due > now_ + kTimeSlack; });
        std::move(split, jobs_.end(), std::back_inserter(due));
        jobs_.erase(split, jobs_.end());
    }
    std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& job : due) post_(std::move(job.work));
}

std::size_t AdEventWorker::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

}  // namespace bakery

#endif
