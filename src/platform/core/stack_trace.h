#pragma once
// The call stack of the calling thread as text, one frame a line, innermost first. Written into the log
// line of an exception the engine caught, so a listener of the log (the error reporter) can see where the
// engine was when it caught it.

#include <string>

namespace bakery {

// At most `max_frames` frames; the frames of this function itself are left out.
std::string stack_trace_here(int max_frames = 32);

}  // namespace bakery
