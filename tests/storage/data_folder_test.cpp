#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace bakery {
namespace {

namespace fs = std::filesystem;

#ifdef __linux__
// On Linux the per-user preference folder lives under XDG_DATA_HOME.
TEST(DataFolder, IsTheGamesFolderUnderTheUsersDataHome) {
    const fs::path home = fs::path(testing::TempDir()) / ("bakery-data-home-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    ASSERT_EQ(setenv("XDG_DATA_HOME", home.c_str(), 1), 0);

    const fs::path folder = default_data_folder();
    EXPECT_EQ(folder, home / "bakery" / "Bakery");
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(home);
}
#endif

}  // namespace
}  // namespace bakery
