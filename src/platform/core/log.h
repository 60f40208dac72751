#pragma once
// The engine log: every line has a level and a text. Subscribers see every line, in order.
// The application prints lines to standard output as "[level] text".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bakery {

enum class LogLevel { log, warning, error, exception };

std::string_view log_level_name(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
    // Where the engine was when it caught an exception (exception lines); empty otherwise.
    std::string stack_trace = {};
};

class Log {
public:
    using Subscriber = std::function<void(const LogLine&)>;

    // Returns an id that unsubscribe() takes.
    int subscribe(Subscriber subscriber);
    void unsubscribe(int id);

    void write(LogLevel level, std::string text, std::string stack_trace = {});
    void log(std::string text) { write(LogLevel::log, std::move(text)); }
    void warning(std::string text) { write(LogLevel::warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::error, std::move(text)); }
    void exception(std::string text) { write(LogLevel::exception, std::move(text)); }

private:
    struct Entry { int id; Subscriber fn; };
    std::vector<Entry> subscribers_;
    int next_id_ = 1;
    int depth_ = 0;
};

// Records every line written to a log while it lives (scripts' expectations, tests).
// The log itself keeps no history, so a long play session does not grow it.
class LogRecorder {
public:
    explicit LogRecorder(Log& log);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(LogLevel level, std::string_view text) const;
    bool contains(std::string_view text) const;  // at any level
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    Log& log_;
    int id_;
    std::vector<LogLine> lines_;
};

// The process-wide engine log. Platform code and behaviours write here.
Log& engine_log();

}  // namespace bakery
