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
    std::erase_if(subscribers_, [id](const Entry& e) { return e.id == id; });
}

void Log::write(LogLevel level, std::string text) {
    const LogLine line{level, std::move(text)};
    if (subscribers_.size() == 1) {
        subscribers_.front().fn(line);
        return;
    }
    // Copy so a subscriber may unsubscribe (or subscribe) while being told.
    auto subscribers = subscribers_;
    for (auto& s : subscribers) s.fn(line);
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
