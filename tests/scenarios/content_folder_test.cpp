// The game reads its content from the folder given with --content, or from the one beside its executable
// as an installed game has it; a broken file there is a content error naming the file and the place, at
// start as during play.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

namespace fs = std::filesystem;

// Runs the game on temporary content folders and checks its exit status and what it reports.
// editable_content builds such a folder from the real one and replace_in edits a file in it; a
// test then passes the folder with --content, or lays out an installation and lets the executable
// find it. Whatever is not a scene is a link back into the source tree, so a test must not write
// through one.
const fs::path kContent = fs::path(BAKERY_TEST_SOURCE_DIR) / ".." / "content";

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A content folder of the real content in which the scenes can be changed: every scene copied, the rest
// linked.
fs::path editable_content(const fs::path& where) {
    fs::create_directories(where / "scenes");
    for (const auto& entry : fs::directory_iterator(kContent)) {
        if (entry.path().filename() == "scenes") continue;
        // The target is absolute because a relative one would be resolved from the folder that
        // holds the link, not from the working directory.
        fs::create_symlink(fs::absolute(entry.path()), where / entry.path().filename());
    }
    for (const auto& scene : fs::directory_iterator(kContent / "scenes"))
        fs::copy_file(scene.path(), where / "scenes" / scene.path().filename());
    return where;
}

// Changes the first occurrence only. A missing text fails the test, but the ASSERT returns from
// this helper alone and the caller goes on.
void replace_in(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = read_file(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(ContentFolder, ABrokenStartSceneIsAContentErrorNamingTheFileAndThePlace) {
    const fs::path content = editable_content(test_folder() / "content");
    // 1e999 is well-formed JSON but beyond the largest double, about 1.8e308, so the parser has to
    // refuse the value, not the syntax.
    replace_in(content / "scenes" / "MainMenu.json", "\"format\": 1", "\"format\": 1, \"comment\": 1e999");
    auto run = run_bakery({"--content", content.string(), "--scene", "MainMenu"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.out.find("[error] cannot load scene \"MainMenu\": MainMenu.json: malformed JSON: at line "),
              std::string::npos)
        << run.out.substr(0, 2000) << run.err;
    EXPECT_NE(run.out.find(": the number 1e999 is too large"), std::string::npos);
}

TEST(ContentFolder, ASceneThatFailsToLoadDuringPlayLeavesTheGameInTheRunningOne) {
    const fs::path content = editable_content(test_folder() / "content");
    std::ofstream(content / "scenes" / "Selection.json", std::ios::trunc)
        << std::string(100000, '[') << std::string(100000, ']');
    auto run = run_bakery({"--content", content.string(), "--scene", "MainMenu"},
                          R"([{"frames": 2}, {"click": "ConsentOkButton"}, {"click": "PlayButton"}, {"frames": 3},
                            {"expect_scene": "MainMenu"}])");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_NE(run.out.find("[error] cannot load scene \"Selection\": Selection.json: malformed JSON: at line 1, "
                           "column 101: lists and objects nest deeper than 100 levels"),
              std::string::npos)
        << run.out.substr(0, 2000);
}

TEST(ContentFolder, AFolderWithoutScenesIsRefused) {
    auto run = run_bakery({"--content", test_folder().string()});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.err.find(": not a content folder (it has no scenes folder)"), std::string::npos) << run.err;
}

TEST(ContentFolder, AnInstalledGameFindsTheContentBesideItsExecutable) {
    const fs::path install = test_folder() / "install";
    fs::create_directories(install / "bin");
    std::error_code ec;
    // A hard link fails across file systems, and then the binary is copied. A symbolic link could
    // resolve back to the build folder, whose surroundings are not those of an installation.
    fs::create_hard_link(BAKERY_BINARY, install / "bin" / "bakery", ec);
    if (ec) fs::copy_file(BAKERY_BINARY, install / "bin" / "bakery");
    const fs::path content = editable_content(install / "share" / "bakery" / "content");
    // This content starts elsewhere than the source tree's, so the run shows which it read.
    fs::remove(content / "build-settings.json");
    std::string settings = read_file(kContent / "build-settings.json");
    // The 8 is the length of "splash" with its two quotes. If the text were missing, find would
    // give npos and replace would throw, failing the test.
    settings.replace(settings.find("\"splash\""), 8, "\"Selection\"");
    std::ofstream(content / "build-settings.json") << settings;

    const fs::path dump = install / "state.json";
    // Starting from / keeps a relative path from finding the source tree's content by chance, and
    // no --content is given.
    const std::string command = "cd / && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                (install / "bin" / "bakery").string() + "' --headless --frames 2 --data-dir '" +
                                (install / "data").string() + "' --dump-state '" + dump.string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(nlohmann::json::parse(read_file(dump))["scene"], "Selection");
}

}  // namespace
}  // namespace bakery::testing
