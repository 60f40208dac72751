#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace bakery {
namespace {

namespace fs = std::filesystem;

#ifdef __linux__
// On Linux the per-user preference folder lives under XDG_DATA_HOME.
TEST(DataFolder, IsTheGamesFolderUnderTheUsersDataHome) {
    bakery::testing::TempFolder temp;
    const fs::path home = temp.path();
    ASSERT_EQ(setenv("XDG_DATA_HOME", home.c_str(), 1), 0);

    const fs::path folder = default_data_folder();
    EXPECT_EQ(folder, home / "bakery" / "Bakery");
    EXPECT_TRUE(fs::is_directory(folder));
}
#endif

// The names screenshots and dumps may take: inside the folder, and none of the game's own files.
TEST(DataFolderNames, TheGamesOwnFilesAreNeverWritten) {
    for (const char* name : {"shot.png", "shots/a.png", "sub/settings.sqlite", "mysettings.sqlite", "kept.png"})
        EXPECT_EQ(DataFolder::written_name_problem(name, "screenshot"), std::nullopt) << name;
    for (const char* name : {"settings.sqlite", "settings.sqlite-wal", "./settings.sqlite-shm", "SETTINGS.SQLITE-journal",
                             "settings.sqlite.damaged-1", "kept_cakes", "kept_cakes/cake_1.png", ".//Kept_Cakes/x.json"}) {
        const auto problem = DataFolder::written_name_problem(name, "dump");
        ASSERT_TRUE(problem) << name;
        EXPECT_NE(problem->find("one of the game's own files"), std::string::npos) << *problem;
    }
}

// A file named anywhere (the --dump-state option) that is one of the game's own, by any path.
TEST(DataFolderNames, AnOwnFileIsKnownByAnyPath) {
    bakery::testing::TempFolder temp;
    const fs::path data = temp.path() / "data";
    fs::create_directories(data / "kept_cakes");
    std::ofstream(data / "settings.sqlite") << "a store";
    fs::create_symlink(data / "settings.sqlite", temp.path() / "looks-harmless.json");
    fs::create_symlink(data, temp.path() / "same-data");
    const DataFolder folder(data);
    for (const fs::path& own : {data / "settings.sqlite", data / "settings.sqlite-wal", temp.path() / "looks-harmless.json",
                                temp.path() / "same-data" / "." / "settings.sqlite", data / "kept_cakes" / "cake_9.png"})
        EXPECT_TRUE(folder.is_own_file(own)) << own;
    for (const fs::path& other : {data / "state.json", temp.path() / "settings.sqlite", data / "shots" / "settings.sqlite"})
        EXPECT_FALSE(folder.is_own_file(other)) << other;
}

// Writing below the folder: folders are made, a link on the way or in the file's place is refused.
TEST(DataFolderWrites, ReachNothingThroughALink) {
    bakery::testing::TempFolder temp;
    const fs::path data = temp.path() / "data";
    const fs::path outside = temp.path() / "outside";
    fs::create_directories(outside);
    const DataFolder folder(data);
    std::string error;
    ASSERT_TRUE(folder.write_file("a/b/state.json", "{}", error)) << error;
    EXPECT_TRUE(fs::is_regular_file(data / "a" / "b" / "state.json"));
    EXPECT_FALSE(fs::exists(data / "a" / "b" / "state.json.partial"));

    fs::create_symlink(outside, data / "a" / "link");
    EXPECT_FALSE(folder.write_file("a/link/state.json", "{}", error));
    EXPECT_NE(error.find((data / "a" / "link").string() + " is a link"), std::string::npos) << error;
    fs::create_symlink(outside / "file.json", data / "a" / "file.json");
    EXPECT_FALSE(folder.write_file("a/file.json", "{}", error));
    EXPECT_NE(error.find("is there and is not a regular file"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
}  // namespace bakery
