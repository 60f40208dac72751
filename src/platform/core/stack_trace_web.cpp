// Stack traces in the web build: the browser's own (function names from the module's name section, when
// it was kept), as there is no backtrace(3).
#include "platform/core/stack_trace.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <vector>

namespace bakery {

std::string stack_trace_here(int max_frames) {
    if (max_frames <= 0) return {};
    const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    if (size <= 0) return {};
    std::vector<char> text(static_cast<std::size_t>(size));
    emscripten_get_callstack(flags, text.data(), size);
    // One line a frame; the first is this function's own.
    std::string all(text.data());
    std::string kept;
    std::size_t start = all.find('\n');
    for (int frame = 0; start != std::string::npos && frame < max_frames; ++frame) {
        std::size_t end = all.find('\n', start + 1);
        std::string line = all.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        if (line.empty()) break;
        if (!kept.empty()) kept += '\n';
        kept += line;
        start = end;
    }
    return kept;
}

}  // namespace bakery

#endif
