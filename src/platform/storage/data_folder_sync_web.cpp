// The web build's data folder is mirrored to IndexedDB by the page's script (web/bakery_pre.js): this asks
// it to copy the folder now. Copies never overlap: one asked for while another runs follows it, so the
// last commit is always copied.
#include "platform/storage/data_folder_sync.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace bakery {

void data_folder_written() {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.bakeryPersistDataFolder) Module.bakeryPersistDataFolder();
    });
}

}  // namespace bakery

#endif
