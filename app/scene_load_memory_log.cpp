/*
 * Writes one tab-separated row to its file each time the engine reports a loaded scene. The
 * constructor opens the file and throws at once if it cannot, so a run does not go on without its
 * record. The two measuring functions are static and keep nothing between calls, so each row is a
 * fresh reading; which heap counter they use is settled when the program is built.
 */
#include "scene_load_memory_log.h"

#include <malloc.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/core/world.h"

#include "platform/core/address_sanitizer.h"

#ifdef BAKERY_ADDRESS_SANITIZER
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer runtime's own count
#endif

namespace bakery {

SceneLoadMemoryLog::SceneLoadMemoryLog(const std::filesystem::path& file) : out_(file, std::ios::trunc) {
    if (!out_) throw std::runtime_error("cannot write the memory log " + file.string());
}

std::uint64_t SceneLoadMemoryLog::resident_kb() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size_pages = 0, resident_pages = 0;
    if (!(statm >> size_pages >> resident_pages)) return 0;
    // The file counts in pages: 25600 resident pages of 4096 bytes give 25600 * 4096 / 1024 =
    // 102400 kB.
    return resident_pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

std::uint64_t SceneLoadMemoryLog::heap_in_use_kb() {
#ifdef BAKERY_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes() / 1024;
#elif defined(__EMSCRIPTEN__)
    const struct mallinfo info = mallinfo();  // the web build's allocator has only the older call
    return static_cast<std::uint64_t>(info.uordblks) / 1024;
#else
    const struct mallinfo2 info = mallinfo2();
    return (info.uordblks + info.hblkhd) / 1024;  // small chunks in use, and the large ones mapped apart
#endif
}

void SceneLoadMemoryLog::scene_loaded(Engine& engine) {
    out_ << ++loads_ << '\t' << pass_ << '\t' << resident_kb() << '\t' << heap_in_use_kb() << '\t'
         << engine.world().scene_name() << std::endl;
}

}  // namespace bakery
