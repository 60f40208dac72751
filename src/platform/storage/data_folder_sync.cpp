#include "platform/storage/data_folder_sync.h"

namespace bakery {

// The desktop's writes are lasting once they return.
void data_folder_written() {}

}  // namespace bakery
