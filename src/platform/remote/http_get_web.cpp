// The web build's HTTP GET: the browser's fetch, synchronous on the calling worker thread (a page's main
// thread may not wait for the network). The browser applies its own rules on top of ours: the answer must
// allow this page's origin (CORS), and it follows a redirect itself, to an address that must allow the
// page too.
#include "platform/remote/http_get.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <cstring>

namespace bakery {

void start_http_client() {}
void stop_http_client() {}

HttpAnswer http_get(const std::string& address, long timeout_seconds, std::size_t largest) {
    HttpAnswer answer;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout_seconds) * 1000;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, address.c_str());
    if (!fetch) {
        answer.error = "no HTTP client";
        return answer;
    }
    answer.status = fetch->status;
    if (fetch->status == 0) {
        // No answer reached the page: the network, a timeout, or an answer the browser withheld (CORS).
        answer.error = fetch->statusText[0] ? fetch->statusText : "no answer (network, time-out or cross-origin refusal)";
    } else if (fetch->numBytes > largest) {
        answer.error = "the answer is larger than " + std::to_string(largest) + " bytes";
    } else {
        answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    return answer;
}

}  // namespace bakery

#endif
