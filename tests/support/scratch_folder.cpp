/*
 * Makes a uniquely named folder with mkdtemp and deletes the whole tree on destruction.
 */
#include "support/scratch_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace bakery::testing {

ScratchFolder::ScratchFolder(const std::string& label) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("bakery-" + label + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> text(pattern.begin(), pattern.end());
    text.push_back('\0');
    if (!mkdtemp(text.data())) throw std::runtime_error("cannot make a scratch folder from " + pattern);
    path_ = text.data();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bakery::testing
