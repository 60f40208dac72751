/*
 * Hands each written line synchronously to the subscribers, in the order they subscribed; a
 * recorder is one such subscriber. Ids count up from 1, which leaves 0 free to mark an entry as
 * removed. The depth counter tells how many writes are in progress. A recorder holds a reference
 * to its log and unsubscribes in its destructor, so the log must outlive it.
 */
#include "platform/core/log.h"

#include <algorithm>

namespace bakery {

std::string_view log_level_name(LogLevel level) {
    switch (level) {
        case LogLevel::log: return "log";
        case LogLevel::warning: return "warning";
        case LogLevel::error: return "error";
        case LogLevel::exception: return "exception";
    }
    return "log";
}

int Log::subscribe(Subscriber subscriber) {
    int id = next_id_++;
    subscribers_.push_back({id, std::move(subscriber)});
    return id;
}

void Log::unsubscribe(int id) {
    for (auto& e : subscribers_)
        if (e.id == id) e.id = 0;  // removed after the line being written, if any, is delivered
    if (depth_ == 0) std::erase_if(subscribers_, [](const Entry& e) { return e.id == 0; });
}

void Log::write(LogLevel level, std::string text, std::string stack_trace) {
    const LogLine line{level, std::move(text), std::move(stack_trace)};
    // By index: a subscriber may write, subscribe or unsubscribe while being told.
    ++depth_;
    // The size is read again on each round, so a subscriber added during delivery also gets this
    // line.
    for (std::size_t i = 0; i < subscribers_.size(); ++i) {
        if (subscribers_[i].id == 0) continue;
        // A copy, because a subscribe() made inside the call can reallocate the vector and move
        // the entry while its function runs.
        Subscriber fn = subscribers_[i].fn;
        fn(line);
    }
    // Only the outermost write erases the marked entries; erasing in a nested one would shift the
    // indexes the outer loops still use.
    if (--depth_ == 0) std::erase_if(subscribers_, [](const Entry& e) { return e.id == 0; });
}

LogRecorder::LogRecorder(Log& log)
    : log_(log), id_(log.subscribe([this](const LogLine& line) { lines_.push_back(line); })) {}

LogRecorder::~LogRecorder() { log_.unsubscribe(id_); }

bool LogRecorder::contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

bool LogRecorder::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

std::size_t LogRecorder::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

Log& engine_log() {
    static Log log;
    return log;
}

}  // namespace bakery
