#include "platform/storage/settings.h"

#include <sqlite3.h>

#include <climits>
#include <stdexcept>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_folder_sync.h"

namespace bakery {

namespace fs = std::filesystem;

namespace {

constexpr int busy_timeout_ms = 2000;  // another process holding the file briefly (a second game window)

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A failure of SQLite itself, with its result code, so opening can tell damage from other trouble.
struct SqliteFailure : std::runtime_error {
    SqliteFailure(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;
};

bool is_damage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string error_text(sqlite3* db, int code) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) throw SqliteFailure(code, error_text(db, code));
    return statement;
}

// Runs a statement that may return rows and collects the first column of each as text.
std::vector<std::string> run(sqlite3* db, const char* sql) {
    Statement statement = prepare(db, sql);
    std::vector<std::string> rows;
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        rows.emplace_back(text ? text : "");
    }
    if (code != SQLITE_DONE) throw SqliteFailure(code, error_text(db, code));
    return rows;
}

// Binds text by length. An empty view may carry a null pointer, which SQLite would bind as NULL.
void bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

// Resets a shared prepared statement when its use ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Only integers in int range and texts are ours; anything else (a value written by another tool) reads as
// missing.
std::optional<Settings::Entry> entry_at(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(statement, column);
            if (value < INT_MIN || value > INT_MAX) return std::nullopt;
            return Settings::Entry{static_cast<int>(value)};
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            const int size = sqlite3_column_bytes(statement, column);
            return Settings::Entry{std::string(text ? text : "", text ? static_cast<std::size_t>(size) : 0)};
        }
        default:
            return std::nullopt;
    }
}

// SQLite's integrity report spans lines; the log takes one line per message.
std::string one_line(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

fs::path with_suffix(fs::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

bool exists_at_all(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// Moves the file and its -wal and -shm companions to <file>.damaged-<n>, with the first n that overwrites
// nothing, and returns the new name. The companions keep SQLite's naming, so the moved copy still opens.
fs::path move_aside(const fs::path& file) {
    static constexpr std::string_view companions[] = {"-wal", "-shm"};
    for (int n = 1;; ++n) {
        const fs::path target = with_suffix(file, ".damaged-" + std::to_string(n));
        bool taken = exists_at_all(target);
        for (auto companion : companions) taken = taken || exists_at_all(with_suffix(target, companion));
        if (taken) continue;

        fs::rename(file, target);
        for (auto companion : companions) {
            const fs::path from = with_suffix(file, companion);
            if (exists_at_all(from)) fs::rename(from, with_suffix(target, companion));
        }
        return target;
    }
}

}  // namespace

struct Settings::Connection {
    std::string location;
    Database db;  // declared before the statements, so they are finalized first
    Statement select;
    Statement upsert;
    Statement remove;
    Statement remove_all;
    Statement select_all;

    [[noreturn]] void fail(const std::string& what, const std::string& detail) const {
        throw std::runtime_error("stored settings \"" + location + "\": " + what + ": " + detail);
    }
    [[noreturn]] void fail(const std::string& what, int code) const { fail(what, error_text(db.get(), code)); }

    // Runs a statement that returns no rows.
    void execute(sqlite3_stmt* statement, const std::string& what) const {
        const int code = sqlite3_step(statement);
        if (code != SQLITE_DONE) fail(what, code);
    }
};

// Returns nothing if the file at the location is damaged, with the reason in `damage`; throws
// std::runtime_error for any other failure, so a disk that is full or read-only never costs a file.
std::unique_ptr<Settings::Connection> Settings::connect(const std::string& location, std::string& damage) {
    auto connection = std::make_unique<Connection>();
    connection->location = location;

    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    const int code = sqlite3_open_v2(location.c_str(), &raw, flags, nullptr);
    connection->db.reset(raw);  // closed on every path, even when the open failed
    if (code != SQLITE_OK) connection->fail("cannot open", code);

    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busy_timeout_ms);
    // Until the file proves sound, closing must not checkpoint: SQLite would fold the -wal into a damaged
    // file and delete it, and the copy moved aside would lose it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1)
        throw std::runtime_error("stored settings \"" + location + "\": the file is read-only");

    try {
        // sqlite3_open_v2 reads nothing yet: the first statement is the one that meets a damaged file.
        for (const std::string& row : run(db, "PRAGMA quick_check")) {
            if (row != "ok") {
                damage = one_line(row);
                return nullptr;
            }
        }
        run(db, "PRAGMA journal_mode=WAL");
        run(db, "PRAGMA synchronous=FULL");
        // The value column has no declared type, so each value keeps the kind it was written with.
        run(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
    } catch (const SqliteFailure& failure) {
        if (!is_damage(failure.code)) connection->fail("cannot set up the store", failure.what());
        damage = failure.what();
        return nullptr;
    }

    try {
        connection->select = prepare(db, "SELECT value FROM settings WHERE key = ?1");
        connection->upsert = prepare(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        connection->remove = prepare(db, "DELETE FROM settings WHERE key = ?1");
        connection->remove_all = prepare(db, "DELETE FROM settings");
        connection->select_all = prepare(db, "SELECT key, value FROM settings ORDER BY key");
    } catch (const SqliteFailure& failure) {
        // The file is a sound database, but its settings table is not ours (other columns, a view).
        const int primary = failure.code & 0xff;
        if (primary != SQLITE_ERROR && !is_damage(failure.code))
            connection->fail("cannot prepare the store", failure.what());
        damage = std::string("the settings table has an unexpected layout: ") + failure.what();
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return connection;
}

Settings::Settings(std::unique_ptr<Connection> connection, Log& log)
    : connection_(std::move(connection)), log_(log), file_location_(connection_->location) {}

Settings::~Settings() = default;

std::unique_ptr<Settings> Settings::open(const fs::path& folder, Log& log) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("stored settings: cannot create the data folder \"" + folder.string() +
                                 "\": " + error.message());
    // SQLite would open a pipe or a device as readily as a file, and then block on it or write into it.
    const fs::path file = folder / file_name;
    for (const std::string_view companion : {"", "-wal", "-shm"}) {
        const fs::path path = with_suffix(file, companion);
        const auto status = fs::symlink_status(path, error);
        if (fs::exists(status) && !fs::is_regular_file(status))
            throw std::runtime_error("stored settings \"" + path.string() + "\" is not a regular file");
    }
    // A store that cannot be set up (a full disk) leaves behind no file it made.
    const bool existed = exists_at_all(file);
    try {
        return open_location(file.string(), log);
    } catch (...) {
        if (!existed)
            for (const std::string_view companion : {"", "-wal", "-shm"}) {
                const fs::path path = with_suffix(file, companion);
                if (fs::is_regular_file(fs::symlink_status(path, error))) fs::remove(path, error);
            }
        throw;
    }
}

std::unique_ptr<Settings> Settings::open_in_memory(Log& log) { return open_location(":memory:", log); }

std::unique_ptr<Settings> Settings::open_location(const std::string& location, Log& log) {
    std::string damage;
    if (auto connection = connect(location, damage))
        return std::unique_ptr<Settings>(new Settings(std::move(connection), log));

    // connect() has closed the damaged file by now, so it can be moved.
    fs::path moved_to;
    try {
        moved_to = move_aside(location);
    } catch (const fs::filesystem_error& failure) {
        throw std::runtime_error("stored settings file \"" + location + "\" is damaged (" + damage +
                                 ") and cannot be moved aside: " + failure.code().message());
    }
    log.warning("stored settings file \"" + location + "\" is damaged (" + damage + "); moved it to \"" +
                moved_to.string() + "\" and started with empty settings");

    std::string still_damaged;
    auto connection = connect(location, still_damaged);
    if (!connection)
        throw std::runtime_error("stored settings file \"" + location + "\" is damaged right after creation (" +
                                 still_damaged + ")");
    return std::unique_ptr<Settings>(new Settings(std::move(connection), log));
}

const std::string& Settings::location() const { return file_location_; }

std::optional<Settings::Entry> Settings::find(std::string_view key) const {
    sqlite3_stmt* statement = connection_->select.get();
    StatementUse use(statement);
    bind_text(statement, 1, key);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) connection_->fail("cannot read a key", code);
    return entry_at(statement, 0);
}

int Settings::get_int(std::string_view key, int fallback) const {
    const auto entry = find(key);
    const int* value = entry ? std::get_if<int>(&*entry) : nullptr;
    return value ? *value : fallback;
}

std::string Settings::get_text(std::string_view key, std::string_view fallback) const {
    auto entry = find(key);
    std::string* text = entry ? std::get_if<std::string>(&*entry) : nullptr;
    return text ? std::move(*text) : std::string(fallback);
}

bool Settings::has_key(std::string_view key) const { return find(key).has_value(); }

std::vector<std::pair<std::string, Settings::Entry>> Settings::all() const {
    sqlite3_stmt* statement = connection_->select_all.get();
    StatementUse use(statement);
    std::vector<std::pair<std::string, Entry>> entries;
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        auto entry = entry_at(statement, 1);
        if (!entry) continue;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        entries.emplace_back(std::string(key ? key : "", key ? static_cast<std::size_t>(size) : 0),
                             std::move(*entry));
    }
    if (code != SQLITE_DONE) connection_->fail("cannot list the settings", code);
    return entries;
}

template <typename Write>
void Settings::write(const Write& apply) {
    try {
        apply(*connection_);
    } catch (const std::runtime_error& failure) {
        if (moved_to_memory_ || connection_->location == ":memory:") throw;
        move_to_memory(failure.what());
        apply(*connection_);
    }
    if (!moved_to_memory_ && connection_->location != ":memory:") data_folder_written();
}

void Settings::move_to_memory(const std::string& failure) {
    std::string damage;
    std::unique_ptr<Connection> memory = connect(":memory:", damage);
    if (!memory) throw std::runtime_error("stored settings: cannot set up a store in memory: " + damage);
    memory->location = ":memory:";
    std::string copy_problem;
    try {
        sqlite3_stmt* upsert = memory->upsert.get();
        for (const auto& [key, entry] : all()) {
            StatementUse use(upsert);
            bind_text(upsert, 1, key);
            if (const int* value = std::get_if<int>(&entry)) sqlite3_bind_int(upsert, 2, *value);
            else bind_text(upsert, 2, std::get<std::string>(entry));
            memory->execute(upsert, "cannot copy a key into memory");
        }
    } catch (const std::exception& e) {
        copy_problem = std::string(" (and what it holds could not be read back: ") + e.what() + ")";
    }
    // Closing must write nothing more to a disk that refused a write: what was committed stays in the
    // file (and its write-ahead log) for the next run.
    sqlite3_db_config(connection_->db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    connection_ = std::move(memory);
    moved_to_memory_ = true;
    log_.warning(one_line(failure) + "; the game plays on and keeps settings in memory until it ends" + copy_problem +
                 "; what was stored before stays in the file");
}

void Settings::set_int(std::string_view key, int value) {
    write([&](const Connection& c) {
        sqlite3_stmt* statement = c.upsert.get();
        StatementUse use(statement);
        bind_text(statement, 1, key);
        sqlite3_bind_int(statement, 2, value);
        c.execute(statement, "cannot write a key");
    });
}

void Settings::set_text(std::string_view key, std::string_view text) {
    write([&](const Connection& c) {
        sqlite3_stmt* statement = c.upsert.get();
        StatementUse use(statement);
        bind_text(statement, 1, key);
        bind_text(statement, 2, text);
        c.execute(statement, "cannot write a key");
    });
}

void Settings::delete_key(std::string_view key) {
    write([&](const Connection& c) {
        sqlite3_stmt* statement = c.remove.get();
        StatementUse use(statement);
        bind_text(statement, 1, key);
        c.execute(statement, "cannot delete a key");
    });
}

void Settings::replace_all(const std::vector<std::pair<std::string, Entry>>& entries) {
    write([&](const Connection& c) {
        sqlite3* db = c.db.get();
        if (const int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); code != SQLITE_OK)
            c.fail("cannot replace the settings", code);
        try {
            {
                StatementUse use(c.remove_all.get());
                c.execute(c.remove_all.get(), "cannot replace the settings");
            }
            std::size_t written = 0;
            for (const auto& [key, entry] : entries) {
                sqlite3_stmt* statement = c.upsert.get();
                StatementUse use(statement);
                bind_text(statement, 1, key);
                if (const int* value = std::get_if<int>(&entry)) sqlite3_bind_int(statement, 2, *value);
                else bind_text(statement, 2, std::get<std::string>(entry));
                c.execute(statement, "cannot replace the settings");
                if (replace_write_) replace_write_(++written);
            }
            if (const int code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); code != SQLITE_OK)
                c.fail("cannot replace the settings", code);
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    });
}

void Settings::delete_all() {
    write([&](const Connection& c) {
        sqlite3_stmt* statement = c.remove_all.get();
        StatementUse use(statement);
        c.execute(statement, "cannot delete the settings");
    });
}

}  // namespace bakery
