#pragma once
// A new, empty folder under the system's temporary folder, removed with everything in it when the
// object goes (also when the test fails).

#include <filesystem>
#include <string>

namespace bakery::testing {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& label = "scratch");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace bakery::testing
