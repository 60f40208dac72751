#pragma once
// Folders under the temporary directory for tests. Everything is made inside one folder per test
// program, removed when the program ends, whether its tests passed or failed; a TempFolder goes sooner,
// when it goes out of scope.

#include <filesystem>
#include <string>

namespace bakery::testing {

// This test program's own folder (bakery-test-PID), made on first use.
std::filesystem::path test_temp_root();

// A new, empty folder for the running test, each call another.
std::filesystem::path test_folder();

class TempFolder {
public:
    TempFolder();  // a new folder named after the running test
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace bakery::testing
