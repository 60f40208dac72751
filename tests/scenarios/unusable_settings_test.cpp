// The real game with a settings folder it cannot use: a file, a link or a pipe where the folder or its
// file should be, a read-only or full disk, a damaged file. Each gives one clear warning; the game plays
// on with default settings kept in memory, and writes nothing there or elsewhere. And a disk that fills up
// during play: one warning, the game plays on keeping the values in memory, and the file keeps what it had.

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/settings.h"
#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

namespace fs = std::filesystem;

// Every path under `folder` with its size, to see that a run wrote nothing there.
std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return {folder.string()};
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto status = it->symlink_status(ec);
        std::string entry = it->path().string();
        if (fs::is_regular_file(status)) entry += " " + std::to_string(fs::file_size(it->path(), ec));
        out.insert(entry);
    }
    return out;
}

// A tmpfs mounted over a folder for the life of the object; unmounted before the folder is removed.
class TmpfsMount {
public:
    TmpfsMount(const fs::path& where, const char* options) : where_(where) {
        fs::create_directories(where);
        mounted_ = ::mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    bool make_read_only() {
        return ::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    fs::path where_;
    bool mounted_ = false;
    std::string error_;
};

const char* kScript = R"([{"set_int": {"key": "privacy", "value": 1}}, {"frames": 2}])";

// Plays a little with `data` as the data folder: the run must go on to its end, with one warning.
void expect_plays_on_with_one_warning(const fs::path& data, const char* warning) {
    auto run = run_bakery({"--scene", "MainMenu", "--data-dir", data.string()}, kScript);
    EXPECT_EQ(run.exit_status, 0) << run.err << run.out.substr(0, 2000);
    std::size_t warnings = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) warnings += line.starts_with("[warning] stored settings");
    EXPECT_EQ(warnings, 1u) << run.out.substr(0, 2000);
    EXPECT_NE(run.out.find(warning), std::string::npos) << run.out.substr(0, 2000);
    EXPECT_EQ(run.state["scene"], "MainMenu");
    EXPECT_EQ(run.state["settings"]["privacy"], 1) << "the game did not play on with settings in memory";
}

struct UnusableFolder {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // returns the data folder to give the game
    const char* warning;
};
void PrintTo(const UnusableFolder& v, std::ostream* os) { *os << v.name; }

class UnusableSettingsFolder : public ::testing::TestWithParam<UnusableFolder> {};

TEST_P(UnusableSettingsFolder, WarnsOncePlaysOnAndWritesNothing) {
    const fs::path dir = test_folder();
    const fs::path data = GetParam().make(dir);
    const auto before = listing(dir);
    expect_plays_on_with_one_warning(data, GetParam().warning);
    EXPECT_EQ(listing(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UnusableSettingsFolder,
    ::testing::Values(
        UnusableFolder{"AFileWhereTheFolderShouldBe",
                       [](const fs::path& dir) {
                           std::ofstream(dir / "data") << "not a folder";
                           return dir / "data";
                       },
                       "cannot create the data folder"},
        UnusableFolder{"AFolderWhereTheFileShouldBe",
                       [](const fs::path& dir) {
                           fs::create_directories(dir / "data" / "settings.sqlite" / "inside");
                           return dir / "data";
                       },
                       "is not a regular file"},
        UnusableFolder{"ALinkWhereTheFileShouldBe",
                       [](const fs::path& dir) {
                           std::ofstream(dir / "elsewhere.txt") << "keep me";
                           fs::create_directories(dir / "data");
                           fs::create_symlink(dir / "elsewhere.txt", dir / "data" / "settings.sqlite");
                           return dir / "data";
                       },
                       "is not a regular file"},
        UnusableFolder{"APipeWhereTheFileShouldBe",
                       [](const fs::path& dir) {
                           fs::create_directories(dir / "data");
                           ::mkfifo((dir / "data" / "settings.sqlite").c_str(), 0600);
                           return dir / "data";
                       },
                       "is not a regular file"},
        UnusableFolder{"APipeWhereTheJournalShouldBe",
                       [](const fs::path& dir) {
                           fs::create_directories(dir / "data");
                           ::mkfifo((dir / "data" / "settings.sqlite-wal").c_str(), 0600);
                           return dir / "data";
                       },
                       "is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnusableSettingsDisk, ADamagedFileIsMovedAsideWithOneWarningAndTheGamePlaysOn) {
    const fs::path data = test_folder() / "data";
    fs::create_directories(data);
    std::ofstream(data / "settings.sqlite") << std::string(3000, 'x');
    expect_plays_on_with_one_warning(data, "is damaged");
    EXPECT_TRUE(fs::exists(data / "settings.sqlite.damaged-1"));
}

// Root ignores permissions, so read-only and full disks are real mounts; where mounting is not allowed
// (an unprivileged run), these skip and say so.
TEST(UnusableSettingsDisk, AReadOnlyDiskWarnsOncePlaysOnAndWritesNothing) {
    const fs::path dir = test_folder();
    TmpfsMount disk(dir / "disk", "size=256k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.error() << "); run as root";
    {
        Log log;
        Settings::open(dir / "disk", log)->set_int("privacy", 0);  // a sound file from an earlier run
    }
    ASSERT_TRUE(disk.make_read_only());
    const auto before = listing(dir / "disk");
    expect_plays_on_with_one_warning(dir / "disk", "read-only");
    EXPECT_EQ(listing(dir / "disk"), before);
}

TEST(UnusableSettingsDisk, AFullDiskWarnsOncePlaysOnAndWritesNothing) {
    const fs::path dir = test_folder();
    TmpfsMount disk(dir / "disk", "size=64k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.error() << "); run as root";
    {
        std::ofstream fill(dir / "disk" / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    const auto before = listing(dir / "disk");
    expect_plays_on_with_one_warning(dir / "disk", "stored settings");
    EXPECT_EQ(listing(dir / "disk"), before);
}

TEST(UnusableSettingsDisk, ADiskThatFillsDuringPlayWarnsOnceAndLosesNothingCommitted) {
    const fs::path dir = test_folder();
    TmpfsMount disk(dir / "disk", "size=512k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << disk.error() << "); run as root";
    {
        Log log;
        auto earlier = Settings::open(dir / "disk", log);  // what an earlier run stored
        earlier->set_int("privacy", 1);
        earlier->set_int("Lock Chocolate", 1);
        earlier->set_text("ObjectToFind", "Lock Chocolate");
    }
    // Room to open the store and take a few writes, not the many that follow.
    struct statvfs free_space{};
    ASSERT_EQ(::statvfs((dir / "disk").c_str(), &free_space), 0);
    const std::uintmax_t room = 96 * 1024;
    const std::uintmax_t free_bytes = static_cast<std::uintmax_t>(free_space.f_bavail) * free_space.f_frsize;
    ASSERT_GT(free_bytes, room);
    std::ofstream(dir / "disk" / "filler", std::ios::binary) << std::string(free_bytes - room, 'f');

    constexpr int kWrites = 60;
    const std::string text(3000, 'n');
    std::string script = "[";
    for (int i = 0; i < kWrites; ++i)
        script += R"({"set_text": {"key": "note)" + std::to_string(i) + R"(", "value": ")" + text + R"("}}, )";
    script += R"({"frames": 2}])";
    auto run = run_bakery({"--scene", "MainMenu", "--data-dir", (dir / "disk").string()}, script);

    EXPECT_EQ(run.exit_status, 0) << run.err;
    std::size_t warnings = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("[warning] stored settings")) {
            ++warnings;
            EXPECT_NE(line.find("cannot write a key"), std::string::npos) << line;
        }
        EXPECT_FALSE(line.starts_with("[exception]")) << line;
    }
    EXPECT_EQ(warnings, 1u) << run.out.substr(0, 2000);
    ASSERT_TRUE(run.state.contains("settings")) << "the game did not play on";
    const auto& in_play = run.state["settings"];
    EXPECT_EQ(in_play["privacy"], 1);
    EXPECT_EQ(in_play["Lock Chocolate"], 1);
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(in_play.value("note" + std::to_string(i), ""), text) << i;

    // The file holds what was stored before and the writes that went through, in order; nothing else.
    fs::remove(dir / "disk" / "filler");
    Log log;
    LogRecorder recorder(log);
    auto after = Settings::open(dir / "disk", log);
    EXPECT_TRUE(recorder.lines().empty()) << recorder.lines().front().text;
    EXPECT_EQ(after->get_int("privacy"), 1);
    EXPECT_EQ(after->get_int("Lock Chocolate"), 1);
    EXPECT_EQ(after->get_text("ObjectToFind"), "Lock Chocolate");
    int stored = 0;
    while (after->has_key("note" + std::to_string(stored))) ++stored;
    EXPECT_LT(stored, kWrites) << "the disk never filled";
    EXPECT_EQ(after->all().size(), 3u + static_cast<std::size_t>(stored));
}

}  // namespace
}  // namespace bakery::testing
