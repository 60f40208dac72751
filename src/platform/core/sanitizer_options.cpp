// Options the address sanitizer's runtime reads at start, in the sanitizer build only.
//
// The runtime that ships with GCC 12 and clang 14 watches __tls_get_addr to learn where each thread's
// block of thread-local storage for a loaded library lies. For a block that starts 16 bytes past a page
// boundary it assumes the layout of an old C library and reads the 16 bytes before the block as its
// {size, start}. The C library of this system takes those blocks from malloc, which under the sanitizer
// is the sanitizer's own heap, so the 16 bytes are the sanitizer's chunk header. When the graphics
// driver's block lands on such an address (one small allocation in 256 does, so any change in how many
// the program made before opening a window can bring it there), the leak check at exit scans a made-up
// range and dies. Without the watch those blocks are ordinary heap chunks that the leak check still
// reaches through the thread's table of blocks, so leaks are found just the same.

#include "platform/core/address_sanitizer.h"

#ifdef BAKERY_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif
