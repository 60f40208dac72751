#include "support/temp_folder.h"

#include <unistd.h>

#include <gtest/gtest.h>

namespace bakery::testing {

namespace {

// Removes the program's folder at exit, in the process that made it only: a forked child that exits
// must not take its parent's files.
struct RootFolder {
    std::filesystem::path path;
    pid_t owner = 0;
    ~RootFolder() {
        if (owner != ::getpid() || path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

RootFolder& root_folder() {
    static RootFolder root;
    if (root.path.empty()) {
        root.owner = ::getpid();
        root.path = std::filesystem::temp_directory_path() / ("bakery-test-" + std::to_string(root.owner));
        std::filesystem::remove_all(root.path);
        std::filesystem::create_directories(root.path);
    }
    return root;
}

std::string running_test_name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

}  // namespace

std::filesystem::path test_temp_root() { return root_folder().path; }

std::filesystem::path test_folder() {
    static int runs = 0;  // each call gets a folder of its own, so a later run can reuse an earlier one's data
    auto dir = test_temp_root() / (running_test_name() + "-" + std::to_string(++runs));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TempFolder::TempFolder() : path_(test_folder()) {}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bakery::testing
