/*
 * Hands due jobs over on a second thread, in lockstep with the caller of advance_to(). An advance
 * that finds due work takes a ticket from asked_; run() posts the jobs and only then sets
 * answered_ to that ticket, which releases the caller. One mutex guards the job list, the time and
 * both counters.
 */
#include "platform/ads/ad_event_worker.h"

#include <algorithm>

namespace bakery {

// thread_ is declared last in the class, so the mutex and the counters exist before run() uses
// them.
AdEventWorker::AdEventWorker(Post post) : post_(std::move(post)), thread_([this] { run(); }) {}

AdEventWorker::~AdEventWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdEventWorker::schedule(double due, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    jobs_.push_back({due, next_order_++, std::move(work)});
}

void AdEventWorker::advance_to(double time) {
    std::unique_lock lock(mutex_);
    now_ = time;
    // Nothing due: there is nothing to hand over, so the frame does not wait for the worker at all.
    if (std::none_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.due <= now_ + kTimeSlack; })) return;
    const std::uint64_t ticket = ++asked_;
    wake_.notify_all();
    done_.wait(lock, [&] { return answered_ >= ticket; });
}

std::size_t AdEventWorker::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void AdEventWorker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || answered_ < asked_; });
        if (stopping_) return;
        const std::uint64_t ticket = asked_;
        std::vector<Job> due = take_due(jobs_, now_);
        // Posting without the mutex keeps schedule() from blocking behind post_.
        lock.unlock();
        for (auto& job : due) post_(std::move(job.work));
        lock.lock();
        answered_ = ticket;
        done_.notify_all();
    }
}

}  // namespace bakery
