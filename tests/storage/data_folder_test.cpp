/*
 * Points the per-user data home at a temporary folder, then checks that default_data_folder
 * returns the game's folder beneath it and that the folder exists on disk once the call returns.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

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

}  // namespace
}  // namespace bakery
