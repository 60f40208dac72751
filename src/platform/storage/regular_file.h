#pragma once
// Opening a file that must be a regular file (a kept picture, a password file) without ever waiting on
// a pipe or a device and without following a link: the open does not block (O_NONBLOCK) and the type is
// checked on the open descriptor, so what is checked is what is read.

#include <string>

#include "platform/storage/unique_fd.h"

namespace bakery {

// Opens `name` for reading, relative to the open folder `folder` (or AT_FDCWD). An invalid descriptor
// with the reason in `error` when it cannot be opened, is a link, or is not a regular file.
UniqueFd open_regular_file(int folder, const std::string& name, std::string& error);

}  // namespace bakery
