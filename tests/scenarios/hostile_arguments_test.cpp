// The real binary given arguments and files that are wrong in the ways a mistyped command line or a
// hostile caller makes them: each run ends with a short, clear message and its status, writes nothing
// outside its data folder, and a quit request from the system ends any run cleanly.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/settings.h"
#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

// One row of the table below: a command line, an optional script, and how the run must end. The
// rows fill the fields by position, so a reordered or inserted field has to be matched in each
// row.
struct HostileRun {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    int status;
    // A fragment of the expected message, looked up as plain text and not as a pattern, so dots
    // and brackets in it stand for themselves.
    const char* says;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileRun. With it a failing case prints its name instead of the raw bytes of the struct.
void PrintTo(const HostileRun& v, std::ostream* os) { *os << v.name; }

class HostileRunScenario : public ::testing::TestWithParam<HostileRun> {};

TEST_P(HostileRunScenario, EndsWithAShortClearMessage) {
    auto run = run_bakery(GetParam().args, GetParam().script);
    EXPECT_EQ(run.exit_status, GetParam().status) << run.err;
    // The two streams are joined so that a row need not say which one carries its message. The
    // failure text is cut to 2000 characters because some rows pass names of 100000.
    EXPECT_NE((run.err + run.out).find(GetParam().says), std::string::npos) << run.err.substr(0, 2000);
    // These limits are what prove that a huge name was shortened: echoing 100000 characters once
    // would break both 1200 here and 20000 below.
    EXPECT_LT(run.err.size(), 1200u) << run.err.substr(0, 2000);
    EXPECT_LT(run.out.size(), 20000u) << "a log line was not cut";
}

// In these rows status 2 goes with a refused option or script, 1 with a bad config, scene or dump
// target, and 3 with a script step that names no object. "a/../../escaped.png" goes into a, back
// to the data folder and then one above it, so a name that starts harmlessly is covered too.
// /dev/full opens normally but fails each write as a full disk does. The lambda turns the row
// names into test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, HostileRunScenario,
    ::testing::Values(
        HostileRun{"NegativeSeconds", {"--seconds", "-1"}, "", 2, "must be a number of game seconds from 0 to 10000000"},
        HostileRun{"NanSeconds", {"--seconds", "nan"}, "", 2, "must be a number of game seconds from 0 to 10000000"},
        HostileRun{"EndlessSeconds", {"--seconds", "1e300"}, "", 2, "must be a number of game seconds"},
        HostileRun{"NegativeFrames", {"--frames", "-5"}, "", 2, "must be a whole number of frames, 0 or more"},
        HostileRun{"RepeatWithoutAScript", {"--repeat", "3"}, "", 2, "repeats a script: give --script or --demo"},
        HostileRun{"NoRepeat", {"--demo", "--repeat", "0"}, "", 2, "--repeat: Value 0 not in range"},
        HostileRun{"MemoryLogInNoFolder", {"--frames", "1", "--memory-log", "/no-such-folder/memory.tsv"}, "", 2,
                   "cannot write the memory log /no-such-folder/memory.tsv"},
        HostileRun{"ConfigIsADevice", {"--config", "/dev/null"}, "", 1, "\"/dev/null\": not a regular file"},
        HostileRun{"ScriptIsAFolder", {"--script", "/"}, "", 2, "/: not a script file (it is not a regular file)"},
        HostileRun{"ShotOutsideTheDataFolder", {"--screenshot", "0", "../escaped.png"}, "", 2,
                   "must stay inside the data folder"},
        HostileRun{"ShotAtAnAbsolutePath", {"--screenshot", "0", "/tmp/bakery-escaped.png"}, "", 2,
                   "must be relative to the data folder"},
        HostileRun{"ScriptShotOutsideTheDataFolder", {}, R"([{"screenshot": "a/../../escaped.png"}])", 2,
                   "script.json: step 1: screenshot \"a/../../escaped.png\": the name must stay inside"},
        HostileRun{"DumpToAFullDisk", {"--frames", "1", "--dump-state", "/dev/full"}, "", 1,
                   "cannot write the state dump to /dev/full: the write failed"},
        HostileRun{"HugeSceneName", {"--scene", std::string(100000, 'k')}, "", 1,
                   "kkk... (100000 characters)\": there is no scene of that name"},
        HostileRun{"HugeObjectNameInScript", {"--scene", "MainMenu"},
                   "[{\"click\": \"" + std::string(100000, 'x') + "\"}]", 3, "xxx... (100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileFiles, ABadBuildSettingsFileIsReportedOnce) {
    const auto config = test_folder() / "no-identifier.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the run reads it.
    std::ofstream(config) << R"({"start_scene": "splash"})";
    auto run = run_bakery({"--frames", "1", "--config", config.string()});
    EXPECT_EQ(run.exit_status, 1);
    const std::string message = "key \"application_identifier\" is missing";
    const std::size_t first = run.err.find(message);
    // This has to stop the test: with first at npos, first + 1 wraps to 0, and the search below
    // would find nothing and pass.
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(message, first + 1), std::string::npos) << "printed twice:\n" << run.err;
}

TEST(HostileFiles, AMisspeltBuildSettingGetsOneWarningAlsoInsideTheTestAds) {
    const auto config = test_folder() / "misspelt.json";
    // Both misspelt keys sit beside correctly spelt ones, and close_after shares its object with
    // the wrong "intersitial", so a warning that spilled over to a neighbour would show.
    std::ofstream(config) << R"({"start_scene": "splash", "application_identifier": "com.bakery.test",
        "parental_gat": false, "test_ads": {"intersitial": {"fill": false}, "close_after": 2}})";
    auto run = run_bakery({"--frames", "1", "--config", config.string()});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    // The warning quotes the path of the settings file and gives a nested key with its parents,
    // joined by dots, as in test_ads.intersitial.
    const std::string head = "[warning] build settings \"" + config.string() + "\": key ";
    EXPECT_EQ(run.count(head + "\"parental_gat\" is not a build setting; it is ignored"), 1u) << run.out.substr(0, 3000);
    EXPECT_EQ(run.count(head + "\"test_ads.intersitial\" is not a build setting; it is ignored"), 1u)
        << run.out.substr(0, 3000);
    EXPECT_EQ(run.out.find("close_after"), std::string::npos) << "a known key was warned about";
}

TEST(HostileFiles, AScreenshotNeverReplacesWhatIsNotARegularFile) {
    const auto outside = test_folder() / "precious.txt";
    std::ofstream(outside) << "keep me";
    const auto data = test_folder() / "data";
    // A folder with a picture's name, which also creates the data folder that the link below is
    // placed in.
    std::filesystem::create_directories(data / "folder.png");
    std::filesystem::create_symlink(outside, data / "link.png");
    // Both screenshots are asked for in one run and both messages are expected, so the first
    // refusal must not keep the second from being reported.
    auto run = run_bakery({"--frames", "1", "--data-dir", data.string(), "--screenshot", "0", "folder.png",
                           "--screenshot", "0", "link.png"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find("folder.png is there and is not a regular file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("link.png is there and is not a regular file"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_directory(data / "folder.png"));
    // is_symlink looks at the link itself, so this fails if the link was replaced by a picture.
    // The text read below covers the other way to go wrong, writing through the link into its
    // target.
    EXPECT_TRUE(std::filesystem::is_symlink(data / "link.png"));
    std::ifstream in(outside);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "keep me");
}

// A screenshot or a dump named like one of the game's own files (the stored settings, their journal, a kept
// cake) is refused with the reason, and every stored key and kept cake is there at the next start.
TEST(HostileFiles, AScreenshotOrADumpNeverReplacesTheGamesOwnFiles) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string script;
        int status;
    };
    const auto data = test_folder() / "data";
    // The same files are also named in roundabout ways: with a leading "./", in other letter case,
    // and with a "." in the middle of a full path. Comparing the given text with "settings.sqlite"
    // would let those through. Screenshot names are relative to the data folder, while the dump
    // option gets a full path.
    const std::vector<Case> cases = {
        {"screenshot option", {"--screenshot", "0", "settings.sqlite"}, "", 2},
        {"screenshot option on the journal", {"--screenshot", "0", "./settings.sqlite-wal"}, "", 2},
        {"screenshot option on a kept cake", {"--screenshot", "0", "kept_cakes/cake_1.png"}, "", 2},
        {"screenshot step", {}, R"([{"screenshot": "settings.sqlite"}])", 2},
        {"dump step", {}, R"([{"dump": "Settings.SQLite-journal"}])", 2},
        {"dump option", {"--dump-state", (data / "settings.sqlite").string()}, "", 1},
        {"dump option on a kept cake", {"--dump-state", (data / "." / "kept_cakes" / "cake_1.png").string()}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so what an earlier run left there cannot hide or
        // cause a failure.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data / "kept_cakes");
        {
            // The inner block ends the settings and their log before the binary opens the same
            // folder. The log is declared first because locals are destroyed in reverse order, so
            // it outlives the settings that were given it.
            Log log;
            auto settings = Settings::open(data, log);
            settings->set_int("test_number", 7);
            settings->set_text("kept_key", "still here");
        }
        // Plain text is enough for the picture, since the test just compares its bytes afterwards.
        std::ofstream(data / "kept_cakes" / "cake_1.png") << "a kept cake";
        std::vector<std::string> args = {"--scene", "MainMenu", "--frames", "2", "--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = run_bakery(args, c.script);
        EXPECT_EQ(run.exit_status, c.status) << run.err;
        EXPECT_NE(run.err.find("one of the game's own files"), std::string::npos) << run.err;

        Log log;
        // The recorder is attached before the settings are opened, so a line logged during the
        // opening is caught. An empty record then means that the opening had nothing to report.
        LogRecorder recorder(log);
        auto settings = Settings::open(data, log);
        EXPECT_EQ(settings->get_text("kept_key"), "still here");
        EXPECT_EQ(settings->get_int("test_number"), 7);
        EXPECT_TRUE(recorder.lines().empty()) << "nothing was moved aside";
        std::ifstream in(data / "kept_cakes" / "cake_1.png");
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "a kept cake");
    }
}

// A link inside the data folder (to a folder or a file elsewhere) carries no screenshot or dump out of it.
TEST(HostileFiles, ALinkInsideTheDataFolderCarriesNothingOutOfIt) {
    const auto outside = test_folder() / "outside";
    std::filesystem::create_directories(outside);
    const auto data = test_folder() / "data";
    std::filesystem::create_directories(data / "shots");
    std::filesystem::create_symlink(outside, data / "linked");
    std::filesystem::create_symlink(outside, data / "shots" / "deeper");
    // The cases cover an option and a script step, and a link at the top as well as one a folder
    // down. "shots/deeper/new/shot.png" also names a folder that does not exist: creating it
    // through the link would leave "new" in the outside folder, which the emptiness check catches
    // even if no picture follows.
    for (const auto& [args, script] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--screenshot", "0", "linked/shot.png"}, ""},
             {{"--screenshot", "0", "shots/deeper/new/shot.png"}, ""},
             {{}, R"([{"dump": "linked/state.json"}])"},
             {{}, R"([{"screenshot": "shots/deeper/shot.png"}])"}}) {
        // The option cases have no script, so the last argument, the file name, identifies them in
        // a failure.
        SCOPED_TRACE(script.empty() ? args.back() : script);
        std::vector<std::string> all = {"--scene", "MainMenu", "--frames", "2", "--data-dir", data.string()};
        all.insert(all.end(), args.begin(), args.end());
        auto run = run_bakery(all, script);
        EXPECT_NE(run.exit_status, 0);
        EXPECT_NE(run.err.find(" is a link; nothing below the data folder is reached through a link"), std::string::npos)
            << run.err;
        EXPECT_TRUE(std::filesystem::is_empty(outside));
    }
}

TEST(HostileFiles, ADumpOnStandardOutputIsJsonAloneWithTheLogOnStandardError) {
    // The selection screen logs as soon as it starts.
    auto run = run_bakery({"--scene", "Selection", "--frames", "3", "--dump-state", "-"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    nlohmann::json dump;
    // The parser accepts one JSON value and nothing after it, so a single log line mixed into
    // standard output makes this throw.
    ASSERT_NO_THROW(dump = nlohmann::json::parse(run.out)) << run.out.substr(0, 500);
    EXPECT_EQ(dump["scene"], "Selection");
    // Shows that there was a log to keep apart; a silent run would pass the parse above without
    // proving anything.
    EXPECT_NE(run.err.find("[log] "), std::string::npos) << run.err;
}

// Waits, without a clock, until `name` appears in `folder` (the screenshot's rename lands it there).
bool wait_for_file(const std::filesystem::path& folder, const std::string& name) {
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0) return false;
    // The watch is set before the first look at the folder. A file that lands in between is then
    // either seen by that look or reported as an event; the other order could miss it and wait for
    // the full timeout.
    inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    bool seen = std::filesystem::exists(folder / name);
    char events[4096];
    while (!seen) {
        pollfd p{watch, POLLIN, 0};
        // The limit is two minutes for each quiet stretch, not for the whole wait: an event for
        // another file starts it again.
        if (poll(&p, 1, 120000) <= 0) break;  // a run that never gets there fails the test, it does not hang it
        // The events are read to empty the queue and are not decoded; whichever file they concern,
        // the folder is simply checked again.
        if (read(watch, events, sizeof events) <= 0) break;
        seen = std::filesystem::exists(folder / name);
    }
    close(watch);
    return seen;
}

TEST(HostileFiles, TerminateEndsARunThatHasDrawnAFrameWithTheDumpWritten) {
    const auto dir = test_folder();
    const auto data = dir / "data";
    // The folder must exist before the wait below, because the watch is placed on it.
    std::filesystem::create_directories(data);
    const auto dump = dir / "state.json";
    // The test starts the binary itself because it needs the process id to send a signal while the
    // run is still going.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        // Set after the fork, so the drivers chosen here do not leak into the test process or its
        // later runs.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // 100000 game seconds keep the run from finishing by itself before the signal comes. The
        // screenshot of frame 0 is the sign that drawing has begun.
        execl(BAKERY_BINARY, BAKERY_BINARY, "--headless", "--seconds", "100000", "--scene", "MainMenu", "--data-dir",
              data.c_str(), "--screenshot", "0", "drawn.png", "--dump-state", dump.c_str(), nullptr);
        // Reached only if execl failed. _exit ends the copied process without running the exit
        // handlers or flushing the buffers it inherited from the test.
        _exit(127);
    }
    const bool drawn = wait_for_file(data, "drawn.png");
    // The child is ended and collected before the first assertion, so a failed wait leaves no long
    // run behind.
    kill(child, SIGTERM);
    int raw = 0;
    waitpid(child, &raw, 0);
    ASSERT_TRUE(drawn);
    // Without handling of SIGTERM the system would end the process by the signal, and WIFEXITED
    // would be false.
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream in(dump);
    ASSERT_TRUE(in) << "no dump was written";
    nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "MainMenu");
    EXPECT_GT(state["frame"].get<long long>(), 0);
}

}  // namespace
}  // namespace bakery::testing
