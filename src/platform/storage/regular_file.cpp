#include "platform/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace bakery {

UniqueFd open_regular_file(int folder, const std::string& name, std::string& error) {
    UniqueFd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd) {
        error = errno == ELOOP ? std::string("it is a link") : std::string("it cannot be opened: ") + std::strerror(errno);
        return {};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        error = std::string("it cannot be examined: ") + std::strerror(errno);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        return {};
    }
    // Reads of a regular file do not wait anyway; the flag goes so that they behave as usual.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace bakery
