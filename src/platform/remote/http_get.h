#pragma once
// One HTTP(S) GET of a small answer, synchronous: on the desktop by libcurl (no redirect followed, the
// certificate verified), in the web build by the browser's fetch (http_get_web.cpp). Called on a worker
// thread; start_http_client() runs once on the main thread before the first call, stop_http_client() after
// the last.

#include <cstddef>
#include <string>

namespace bakery {

struct HttpAnswer {
    long status = 0;    // the HTTP status, 0 when none came
    std::string body;   // at most `largest` bytes
    std::string error;  // empty when an answer came (of any status)
};

HttpAnswer http_get(const std::string& address, long timeout_seconds, std::size_t largest);

void start_http_client();
void stop_http_client();

}  // namespace bakery
