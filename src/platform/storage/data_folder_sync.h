#pragma once
// After a write to the data folder is committed (a stored setting, a kept cake), the folder is made
// lasting. On the desktop the write itself is (SQLite's synchronous commit, the file closed): nothing more
// to do. In the web build the data folder is an in-memory file system mirrored to the browser's
// IndexedDB, and this starts the copy there (data_folder_sync_web.cpp): what a closed tab can lose is the
// last commits of the moment before it closed, while that copy runs.

namespace bakery {

void data_folder_written();

}  // namespace bakery
