#pragma once
// Stored settings: the device's persistent key-value store of integers and texts, kept across launches.
//
// One SQLite file, settings.sqlite, in the data folder. Every write is committed before it returns
// (WAL journal with synchronous=FULL), so a process killed at any instant loses no write that returned.
// A damaged file is moved aside at open with one warning, and the game goes on with empty settings.
// A key holds an integer or a text, never both: the last write fixes its kind, and reading it as the
// other kind reads as missing. Used from the main thread only.
//
// A write that fails during play (a full disk, an I/O error) does not stop the game: the store warns once,
// moves what it holds into memory and keeps every later write there until the run ends. The file keeps
// everything committed before the failure and is not written again in this run.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace bakery {

class Log;

class Settings {
public:
    using Entry = std::variant<int, std::string>;
    static constexpr std::string_view file_name = "settings.sqlite";

    // Opens (or creates) folder/settings.sqlite, creating the folder. Throws std::runtime_error when the
    // folder or file cannot be used at all (not writable, not a file); a damaged file is not an error.
    static std::unique_ptr<Settings> open(const std::filesystem::path& folder, Log& log);
    // The same store kept in memory only, for tests and runs that must leave nothing behind.
    static std::unique_ptr<Settings> open_in_memory(Log& log);

    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Reads throw std::runtime_error only if the database fails underneath (an I/O error).
    int get_int(std::string_view key, int fallback = 0) const;
    std::string get_text(std::string_view key, std::string_view fallback = {}) const;
    bool has_key(std::string_view key) const;
    std::optional<Entry> find(std::string_view key) const;
    // Every entry, sorted by key (the state dump).
    std::vector<std::pair<std::string, Entry>> all() const;

    // Writes are committed when they return. A write the file cannot take goes to memory instead (see
    // above); a write throws std::runtime_error only if that fails too.
    void set_int(std::string_view key, int value);
    void set_text(std::string_view key, std::string_view text);
    void delete_key(std::string_view key);
    void delete_all();
    // Makes `entries` the whole store, in one transaction: a process killed on the way, or a write that
    // fails, leaves every key as it was before (the start of each pass of a repeated script).
    void replace_all(const std::vector<std::pair<std::string, Entry>>& entries);
    // Called after each key replace_all writes, inside its transaction: a test kills the process or
    // throws there.
    void on_replace_write(std::function<void(std::size_t written)> hook) { replace_write_ = std::move(hook); }

    // The settings file, or ":memory:".
    const std::string& location() const;
    // True once a failed write has moved the store into memory.
    bool kept_in_memory_after_failure() const { return moved_to_memory_; }

private:
    struct Connection;  // the SQLite connection and its prepared statements
    Settings(std::unique_ptr<Connection> connection, Log& log);
    static std::unique_ptr<Settings> open_location(const std::string& location, Log& log);
    static std::unique_ptr<Connection> connect(const std::string& location, std::string& damage);
    // Runs a write on the store; when the file refuses it, moves to memory and runs it there.
    template <typename Write>
    void write(const Write& apply);
    void move_to_memory(const std::string& failure);

    std::unique_ptr<Connection> connection_;
    Log& log_;
    std::string file_location_;  // what location() reports, also once the store is in memory
    bool moved_to_memory_ = false;
    std::function<void(std::size_t)> replace_write_;
};

}  // namespace bakery
