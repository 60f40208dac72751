// Writers killed at random moments: a child process writes the game's settings in a loop (unlock keys,
// "privacy", "PrivacyPolicy_Accept", "ObjectToFind") and reports each write that returned; the parent
// kills it with SIGKILL after a random number of reports and a random spin, then checks the file's
// integrity and that every reported write is there. The same folder goes through every kill, as a device's
// would. BAKERY_KILLS sets the number of kills (20 here; scripts/kill-writers runs 1,000).

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>

#include "platform/core/log.h"
#include "platform/storage/settings.h"
#include "support/temp_folder.h"

namespace bakery {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kIntKeys = {"privacy", "PrivacyPolicy_Accept", "Lock Chocolate", "Lock Sprinkles",
                                           "Lock Cherry"};
const std::string kTextKey = "ObjectToFind";
const std::size_t kKeyCount = kIntKeys.size() + 1;

// Write number i sets this key to this value.
const std::string& key_of(long i) {
    const std::size_t k = static_cast<std::size_t>(i) % kKeyCount;
    return k < kIntKeys.size() ? kIntKeys[k] : kTextKey;
}
Settings::Entry value_of(long i) {
    if (key_of(i) == kTextKey) return "Lock " + std::to_string(i);
    return static_cast<int>(i % 1'000'000);
}

bool read_long(int fd, long& value) {
    char* bytes = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void write_from(const fs::path& folder, long first, int report_fd) {
    try {
        Log log;
        auto settings = Settings::open(folder, log);
        for (long i = first;; ++i) {
            const Settings::Entry v = value_of(i);
            if (const int* n = std::get_if<int>(&v)) settings->set_int(key_of(i), *n);
            else settings->set_text(key_of(i), std::get<std::string>(v));
            if (write(report_fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

std::string integrity_of(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "null";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

long env_number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

TEST(KilledWriters, NoKillLosesAReturnedWriteOrDamagesTheFile) {
    const long kills = env_number("BAKERY_KILLS", 20);
    std::mt19937 random(static_cast<std::uint32_t>(env_number("BAKERY_KILL_SEED", 12)));
    testing::TempFolder temp;
    const fs::path folder = temp.path() / "data";
    const fs::path file = folder / Settings::file_name;

    std::map<std::string, Settings::Entry> committed;  // what must be there after the last kill
    long next = 0, lost = 0, damaged = 0, killed_mid_run = 0;
    for (long round = 0; round < kills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            write_from(folder, next, fds[1]);
        }
        close(fds[1]);
        const long reports_wanted = std::uniform_int_distribution<long>(0, 40)(random);
        const long spin = std::uniform_int_distribution<long>(0, 300000)(random);
        long last_reported = next - 1, report = 0;
        for (long n = 0; n < reports_wanted && read_long(fds[0], report); ++n) last_reported = report;
        volatile long spun = 0;  // a moment within the next write, without a clock
        for (long s = 0; s < spin; ++s) spun = spun + 1;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (read_long(fds[0], report)) last_reported = report;  // reported before the kill landed
        close(fds[0]);
        ASSERT_FALSE(WIFEXITED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);
        killed_mid_run += WIFSIGNALED(status);

        for (long i = next; i <= last_reported; ++i) committed[key_of(i)] = value_of(i);
        const long in_flight = last_reported + 1;  // may or may not have been committed

        if (fs::exists(file)) {
            const std::string integrity = integrity_of(file);
            if (integrity != "ok") {
                ++damaged;
                ADD_FAILURE() << "round " << round << ": integrity check says " << integrity;
            }
        }
        Log log;
        LogRecorder recorder(log);
        auto settings = Settings::open(folder, log);
        EXPECT_TRUE(recorder.lines().empty()) << "round " << round << ": " << recorder.lines().front().text;
        for (const auto& [key, want] : committed) {
            const auto got = settings->find(key);
            const bool is_in_flight = key == key_of(in_flight) && got == value_of(in_flight);
            if (got != want && !is_in_flight) {
                ++lost;
                ADD_FAILURE() << "round " << round << ": key \"" << key << "\" lost its committed value";
            }
            if (is_in_flight) committed[key] = *got;
        }
        next = in_flight + 1;
    }
    std::cout << "killed writers: " << kills << " kills (" << killed_mid_run << " mid-run), " << next
              << " writes, " << lost << " lost committed keys, " << damaged << " damaged files\n";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(damaged, 0);
}

}  // namespace
}  // namespace bakery
