/*
 * Captures the calling thread's return addresses and turns them into text; a limit of zero or
 * less, or an empty capture, gives an empty string.
 */
#include "platform/core/stack_trace.h"

#include <execinfo.h>

#include <cstdlib>
#include <vector>

namespace bakery {

std::string stack_trace_here(int max_frames) {
    if (max_frames <= 0) return {};
    // One more than asked for, since the first is this function's own frame and is skipped.
    std::vector<void*> frames(static_cast<std::size_t>(max_frames) + 1);
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    if (count <= 1) return {};
    // One block from malloc holding every line; freed here.
    char** lines = backtrace_symbols(frames.data() + 1, count - 1);
    std::string text;
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) text += '\n';
        // Null when the symbols could not be allocated; each frame then reads "?".
        if (lines)
            text += lines[i];
        else
            text += "?";
    }
    std::free(lines);
    return text;
}

}  // namespace bakery
