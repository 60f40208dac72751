// The page's form of a test ad network's worker: the work runs on the page's main loop, handed over at the
// same point of the frame and in the same order as the desktop's thread would post it. A page's main thread
// cannot sleep while it waits for another thread (its wait spins and takes the frame's time), so no thread
// is started here.
#include "platform/ads/ad_event_worker.h"

#ifdef __EMSCRIPTEN__

namespace bakery {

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
        due = take_due(jobs_, now_);
    }
    for (auto& job : due) post_(std::move(job.work));
}

std::size_t AdEventWorker::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

}  // namespace bakery

#endif
