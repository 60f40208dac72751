/*
 * Checks a SQLite-backed store of int and text settings through its public calls, mostly against
 * real files in a folder made for the running test. The usual pattern is to write through one
 * store, close it and open another on the same folder, so that what is compared has been through
 * the disk. A LogRecorder on log_ collects the warnings. Later tests hurt the store on purpose,
 * with refused writes, damaged files and child processes killed between writes; the parent reaps
 * such a child before it opens the file again.
 */
#include "platform/storage/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/core/log.h"

namespace bakery {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, Settings::Entry>>;

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path with_suffix(fs::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterized test's name holds a slash, as in .../GarbageBytes, which in a path would
        // mean a nested folder. The process id keeps parallel runs of the same test apart.
        for (char& c : name)
            if (c == '/') c = '_';
        folder_ = fs::path(testing::TempDir()) / ("bakery-settings-" + name + "-" + std::to_string(getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / Settings::file_name; }
    std::unique_ptr<Settings> open() { return Settings::open(folder_, log_); }

    fs::path folder_;
    Log log_;
};

TEST_F(SettingsTest, ValuesSurviveReopen) {
    // The length 13 is needed because of the zero byte after the first six: without it the string
    // would end there, and the test would not show that text is stored whole.
    const std::string odd_text("cr\xc3\xa8me\0brul\xc3\xa9", 13);
    // Pasted into SQL unescaped, this key would close the quoted text and drop the table.
    const std::string sql_key = "x'); DROP TABLE settings; --";
    {
        auto settings = open();
        settings->set_int("privacy", 1);
        settings->set_int("low", INT_MIN);
        settings->set_int("high", INT_MAX);
        settings->set_text("ObjectToFind", "Lock Chocolate");
        settings->set_text("odd", odd_text);
        settings->set_text("empty", std::string_view{});  // a null view is still an empty text
        settings->set_int("", 42);
        settings->set_int(sql_key, 7);
        settings->set_int("privacy", 2);  // overwrite
    }
    LogRecorder recorder(log_);
    auto settings = open();
    EXPECT_TRUE(recorder.lines().empty());
    EXPECT_EQ(settings->get_int("privacy"), 2);
    EXPECT_EQ(settings->get_int("low"), INT_MIN);
    EXPECT_EQ(settings->get_int("high"), INT_MAX);
    EXPECT_EQ(settings->get_text("ObjectToFind"), "Lock Chocolate");
    EXPECT_EQ(settings->get_text("odd"), odd_text);
    EXPECT_TRUE(settings->has_key("empty"));
    EXPECT_EQ(settings->get_text("empty", "fallback"), "");
    EXPECT_EQ(settings->get_int(""), 42);
    EXPECT_EQ(settings->get_int(sql_key), 7);

    // all() returns the entries in byte order of their keys, not in the order of writing: the
    // empty key first, then capital O (79) before the small letters, and x last.
    const Entries expected = {{"", 42},
                              {"ObjectToFind", std::string("Lock Chocolate")},
                              {"empty", std::string()},
                              {"high", INT_MAX},
                              {"low", INT_MIN},
                              {"odd", odd_text},
                              {"privacy", 2},
                              {sql_key, 7}};
    EXPECT_EQ(settings->all(), expected);
}

TEST_F(SettingsTest, MissingKeysReadAsDefaults) {
    auto settings = open();
    settings->set_int("privacy", 1);
    EXPECT_EQ(settings->get_int("rateus"), 0);
    EXPECT_EQ(settings->get_int("rateus", 5), 5);
    EXPECT_EQ(settings->get_text("ObjectToFind"), "");
    EXPECT_EQ(settings->get_text("ObjectToFind", "none"), "none");
    EXPECT_FALSE(settings->has_key("rateus"));
    EXPECT_EQ(settings->find("rateus"), std::nullopt);
    // Key names compare as exact text.
    EXPECT_EQ(settings->get_int("Privacy"), 0);
    EXPECT_EQ(settings->get_int("privacy "), 0);
}

TEST_F(SettingsTest, LastWriteFixesTheKind) {
    auto settings = open();
    settings->set_int("a", 3);
    settings->set_text("a", "three");
    // The text replaced the int under the same key, so the int read gives its default, -1, instead
    // of failing or converting.
    EXPECT_EQ(settings->get_int("a", -1), -1);
    EXPECT_EQ(settings->get_text("a"), "three");

    settings->set_text("b", "12");
    settings->set_int("b", 12);
    EXPECT_EQ(settings->get_text("b", "none"), "none");
    EXPECT_EQ(settings->get_int("b"), 12);

    EXPECT_EQ(settings->all(), (Entries{{"a", std::string("three")}, {"b", 12}}));
}

TEST_F(SettingsTest, DeletesAreKept) {
    {
        auto settings = open();
        settings->set_int("one", 1);
        settings->set_int("two", 2);
        settings->set_text("three", "3");
        settings->delete_key("two");
        settings->delete_key("never-written");
    }
    {
        auto settings = open();
        EXPECT_EQ(settings->all(), (Entries{{"one", 1}, {"three", std::string("3")}}));
        settings->delete_all();
        EXPECT_TRUE(settings->all().empty());
        settings->set_int("after", 9);
    }
    EXPECT_EQ(open()->all(), (Entries{{"after", 9}}));
}

TEST_F(SettingsTest, WritesGoThroughTheWriteAheadLog) {
    auto settings = open();
    settings->set_int("privacy", 1);
    // Looked for while the store is open, since SQLite removes the log when the last connection
    // closes cleanly.
    EXPECT_TRUE(fs::exists(with_suffix(file(), "-wal")));
}

TEST_F(SettingsTest, InMemoryStoresAreSeparateAndLeaveNoFile) {
    auto first = Settings::open_in_memory(log_);
    auto second = Settings::open_in_memory(log_);
    first->set_int("privacy", 1);
    first->set_text("privacy", "yes");
    EXPECT_EQ(first->get_text("privacy"), "yes");
    EXPECT_FALSE(second->has_key("privacy"));
    EXPECT_EQ(first->location(), ":memory:");
    EXPECT_FALSE(fs::exists(":memory:"));
}

// Files this process writes may grow to `bytes` past their size now, while it lives (a disk that fills up).
class FileSizeLimit {
public:
    // The limit is an absolute size for any file the process writes, not an allowance on top, so
    // the caller adds the present size itself.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of a signal
        rlimit limit = saved_;
        // Only the soft limit is lowered; with the hard limit left alone, an unprivileged process
        // can raise it again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first: with the old handler restored while the low limit stood, a
        // write in between could raise SIGXFSZ.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    sighandler_t old_handler_;
};

TEST_F(SettingsTest, AWriteTheDiskRefusesWarnsOnceAndLaterWritesStayInMemory) {
    auto settings = open();
    settings->set_int("privacy", 1);
    settings->set_text("ObjectToFind", "Lock Chocolate");
    settings->set_int("Lock Chocolate", 1);
    const auto largest = std::max(fs::file_size(file()), fs::file_size(with_suffix(file(), "-wal")));
    LogRecorder recorder(log_);
    {
        FileSizeLimit full(largest + 100);  // no room for another page of the write-ahead log
        // The first call meets the full disk; the three after it must go to memory without another
        // warning.
        EXPECT_NO_THROW({
            settings->set_int("privacy", 2);
            settings->set_text("big", std::string(20000, 'b'));
            settings->delete_key("Lock Chocolate");
            settings->set_int("PrivacyPolicy_Accept", 1);
        });
    }
    ASSERT_EQ(recorder.lines().size(), 1u);
    EXPECT_EQ(recorder.lines()[0].level, LogLevel::warning);
    EXPECT_NE(recorder.lines()[0].text.find("cannot write a key"), std::string::npos) << recorder.lines()[0].text;
    EXPECT_NE(recorder.lines()[0].text.find("keeps settings in memory"), std::string::npos);
    EXPECT_TRUE(settings->kept_in_memory_after_failure());
    EXPECT_EQ(settings->location(), file().string());
    // The memory copy holds the committed keys with all four changes applied, the refused privacy
    // = 2 included, and Lock Chocolate deleted.
    EXPECT_EQ(settings->all(), (Entries{{"ObjectToFind", "Lock Chocolate"},
                                        {"PrivacyPolicy_Accept", 1},
                                        {"big", std::string(20000, 'b')},
                                        {"privacy", 2}}));
    settings->set_int("later", 3);  // with room again, the run still keeps to memory: no mixed file
    settings.reset();

    // Everything committed before the failure is in the file, and nothing after it.
    auto reopened = open();
    // The same recorder is still listening, so a count of 1 means the reopen added no warning.
    EXPECT_EQ(recorder.lines().size(), 1u) << "the file was damaged";
    EXPECT_EQ(reopened->all(), (Entries{{"Lock Chocolate", 1}, {"ObjectToFind", "Lock Chocolate"}, {"privacy", 1}}));
}

// Two paths that cannot be opened, a folder that is a plain file and a database name taken by a
// folder, must throw. Neither is treated as damage: the file keeps its text and the folder its
// place.
TEST_F(SettingsTest, UnusableFolderIsAnErrorThatMovesNothing) {
    fs::create_directories(folder_);
    const fs::path not_a_folder = folder_ / "plain-file";
    write_file(not_a_folder, "keep me");
    EXPECT_THROW(Settings::open(not_a_folder, log_), std::runtime_error);
    EXPECT_EQ(read_file(not_a_folder), "keep me");

    fs::create_directories(file() / "inside");  // settings.sqlite is a folder
    LogRecorder recorder(log_);
    EXPECT_THROW(open(), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
    EXPECT_FALSE(fs::exists(with_suffix(file(), ".damaged-1")));
    EXPECT_TRUE(recorder.lines().empty());
}

// --- damaged files ---

struct DamageCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& file)> damage;
};

// Writes 400 texts of 200 bytes, 80,000 bytes in all, well past the 20,000 the truncation case
// asks for. The store closes on return, which moves the log's content into the database file.
void fill_real_store(const fs::path& folder) {
    Log log;
    auto settings = Settings::open(folder, log);
    for (int i = 0; i < 400; ++i) settings->set_text("key" + std::to_string(i), std::string(200, 'a' + i % 26));
}

const DamageCase damage_cases[] = {
    {"GarbageBytes",
     [](const fs::path& folder, const fs::path& file) {
         fs::create_directories(folder);
         std::string garbage;
         // A fixed pattern, so runs repeat: 11, 48, 85 and on. The first byte already differs from
         // the S that opens a SQLite file.
         for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
         write_file(file, garbage);
     }},
    {"TruncatedDatabase",
     [](const fs::path& folder, const fs::path& file) {
         fill_real_store(folder);
         const auto size = fs::file_size(file);
         ASSERT_GT(size, 20000u);
         // Half the file keeps SQLite's header intact, so the loss shows only further in.
         fs::resize_file(file, size / 2);
     }},
    {"ForeignSettingsTable",
     [](const fs::path& folder, const fs::path& file) {
         fs::create_directories(folder);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // A sound SQLite file whose settings table has other columns: the file format gives no
         // sign of trouble, so the table's shape has to be noticed.
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT, amount REAL)", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     }},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedSettingsTest : public SettingsTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSettingsTest, IsMovedAsideWithOneWarningAndReplacedByAnEmptyStore) {
    GetParam().damage(folder_, file());
    const std::string damaged_bytes = read_file(file());
    // A stale log left under the old name could be taken for the new database's own, so the side
    // files must move along with the main one.
    write_file(with_suffix(file(), "-wal"), "left-over journal");
    write_file(with_suffix(file(), "-shm"), "left-over shared memory");
    // An earlier damaged copy is never overwritten.
    write_file(with_suffix(file(), ".damaged-1"), "earlier");

    const fs::path moved = with_suffix(file(), ".damaged-2");
    {
        LogRecorder recorder(log_);
        auto settings = open();
        ASSERT_EQ(recorder.lines().size(), 1u);
        const LogLine& line = recorder.lines()[0];
        EXPECT_EQ(line.level, LogLevel::warning);
        EXPECT_NE(line.text.find(file().string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(moved.string()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;

        EXPECT_TRUE(settings->all().empty());
        settings->set_int("privacy", 1);
    }
    EXPECT_EQ(read_file(with_suffix(file(), ".damaged-1")), "earlier");
    EXPECT_EQ(read_file(moved), damaged_bytes);
    EXPECT_EQ(read_file(with_suffix(moved, "-wal")), "left-over journal");
    EXPECT_TRUE(fs::exists(with_suffix(moved, "-shm")));  // SQLite rebuilds this index, so only its name counts

    LogRecorder recorder(log_);
    auto settings = open();
    EXPECT_TRUE(recorder.lines().empty());
    EXPECT_EQ(settings->all(), (Entries{{"privacy", 1}}));
}

INSTANTIATE_TEST_SUITE_P(Settings, DamagedSettingsTest, testing::ValuesIn(damage_cases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// --- a writer killed mid-loop ---

// Reads one int from the pipe; false at its end.
bool read_int(int fd, int& value) {
    char* bytes = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    // A pipe may hand over fewer bytes than asked for, so the loop gathers a whole int. An
    // interrupted read is retried; the end of the pipe or an error, even after part of an int,
    // gives false.
    while (got < sizeof value) {
        const ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs in the forked child and leaves only through _exit, so the child never reaches the fixture's
// TearDown, which would delete the folder. Code 3 means a failed report, 2 an exception, 0 that
// the loop finished before the kill came.
[[noreturn]] void write_keys_and_report(const fs::path& folder, int report_fd) {
    try {
        Log log;
        auto settings = Settings::open(folder, log);
        for (int i = 0; i < 1'000'000; ++i) {
            // The order matters: a key is reported after set_int returns, so every number in the
            // pipe stands for a finished write.
            settings->set_int("key" + std::to_string(i), i);
            if (write(report_fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
        _exit(0);
    } catch (...) {
        _exit(2);
    }
}

TEST_F(SettingsTest, WriterKilledMidLoopLosesNoCommittedKey) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        write_keys_and_report(folder_, fds[1]);
    }
    // Without this the parent would hold a write end itself, and the reading loop after the kill
    // would never see the end of the pipe.
    close(fds[1]);

    std::vector<int> reported;
    int key;
    while (reported.size() < 300 && read_int(fds[0], key)) reported.push_back(key);
    ASSERT_EQ(reported.size(), 300u) << "the writer stopped early";
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it holds neither the database nor the pipe, so the remaining
    // reports can be drained to the end.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (read_int(fds[0], key)) reported.push_back(key);  // reported before the kill landed
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed mid-loop";

    LogRecorder recorder(log_);
    auto settings = open();
    EXPECT_TRUE(recorder.lines().empty());
    for (std::size_t i = 0; i < reported.size(); ++i) {
        // Reports must run 0, 1, 2 and on without a gap, so position i also names the key to look
        // up.
        ASSERT_EQ(reported[i], static_cast<int>(i));
        ASSERT_EQ(settings->get_int("key" + std::to_string(i), -1), static_cast<int>(i)) << "lost key " << i;
    }
    // At most the write in flight at the kill went further than the reports.
    EXPECT_LE(settings->all().size(), reported.size() + 1);
}

// The start of each pass of a repeated script makes the stored settings what they were when the run began,
// in one transaction: killed, or failing, between two of its writes, the store keeps every key as it was.
TEST_F(SettingsTest, ReplacingEveryKeyIsAllOrNothing) {
    // Going back takes both kinds of change: a returns from 9 to 1, and d, which the start did not
    // have, must go.
    const Entries at_start = {{"a", 1}, {"b", std::string("two")}, {"c", 3}};
    const Entries during_the_pass = {{"a", 9}, {"b", std::string("two")}, {"c", 3}, {"d", 4}};
    {
        // Closed before the fork, because an open SQLite connection must not be carried into a
        // child process.
        auto settings = open();
        for (const auto& [key, entry] : during_the_pass) {
            if (const int* value = std::get_if<int>(&entry)) settings->set_int(key, *value);
            else settings->set_text(key, std::get<std::string>(entry));
        }
    }
    // Killed after the first of the three writes.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log log;
        auto settings = Settings::open(folder_, log);
        // The hook gets the number of writes made so far, still inside the transaction; at 1 the
        // child kills itself before the commit.
        settings->on_replace_write([](std::size_t written) {
            if (written == 1) kill(getpid(), SIGKILL);
        });
        settings->replace_all(at_start);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(open()->all(), during_the_pass) << "killed between two writes, every key is as it was";

    // A failure between two writes, in this process: the same, and the store stays usable.
    struct Fault {};
    auto settings = open();
    settings->on_replace_write([](std::size_t written) {
        if (written == 2) throw Fault{};
    });
    EXPECT_THROW(settings->replace_all(at_start), Fault);
    // Read through the same store, so the broken transaction must already be rolled back.
    EXPECT_EQ(settings->all(), during_the_pass);
    settings->on_replace_write(nullptr);
    settings->replace_all(at_start);
    EXPECT_EQ(settings->all(), at_start);
    EXPECT_EQ(open()->all(), at_start);
}

}  // namespace
}  // namespace bakery
