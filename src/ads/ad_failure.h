#pragma once
// The guard of the ad code's request, show and reward operations: a failure inside is caught and handed
// to the error reporter with its message and "function not set" as the function name; with no reporter
// it goes only to the engine's log. The operation then ends normally.

#include <exception>
#include <string>
#include <string_view>

namespace bakery {

class Behaviour;

void report_ad_failure(Behaviour& where, std::string_view operation, const std::exception& failure);

// A caught failure's full text for the log: its type, its message and the stack where it was caught, one
// frame a line ("std::logic_error: no primary controller\n  at ...").
std::string full_failure_text(const std::exception& failure);

template <class F>
void guarded(Behaviour& where, std::string_view operation, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        report_ad_failure(where, operation, e);
    }
}

}  // namespace bakery
