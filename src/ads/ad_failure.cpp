#include "ads/ad_failure.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "device/GeneralScript.h"
#include "platform/core/component.h"
#include "platform/core/stack_trace.h"
#include "platform/core/world.h"

namespace bakery {

void report_ad_failure(Behaviour& where, std::string_view operation, const std::exception& failure) {
    // The reporter gets the message and "function not set", as every caller of the ad code passes; with
    // no reporter the failure goes to the engine's log, naming where it happened.
    if (GeneralScript::_instance) {
        GeneralScript::hand_over(failure.what(), "function not set");
        return;
    }
    where.world().report_exception(where, operation, failure.what());
}

std::string full_failure_text(const std::exception& failure) {
    const char* mangled = typeid(failure).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string text = (status == 0 && readable) ? readable.get() : mangled;
    text += ": ";
    text += failure.what();
    const std::string trace = stack_trace_here();
    std::size_t start = 0;
    while (start < trace.size()) {
        std::size_t end = trace.find('\n', start);
        if (end == std::string::npos) end = trace.size();
        if (end > start) text += "\n  at " + trace.substr(start, end - start);
        start = end + 1;
    }
    return text;
}

}  // namespace bakery
