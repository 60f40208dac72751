/*
 * Moves the due jobs out of the caller's list, which must be locked meanwhile, and sorts them.
 */
#include <algorithm>
#include <iterator>

#include "platform/ads/ad_event_worker.h"

namespace bakery {

std::vector<AdEventWorker::Job> AdEventWorker::take_due(std::vector<Job>& jobs, double now) {
    std::vector<Job> due;
    auto split = std::partition(jobs.begin(), jobs.end(), [&](const Job& j) { return j.due > now + kTimeSlack; });
    std::move(split, jobs.end(), std::back_inserter(due));
    jobs.erase(split, jobs.end());
    // std::partition may shuffle the jobs, so `order` settles equal due times.
    std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    return due;
}

}  // namespace bakery
