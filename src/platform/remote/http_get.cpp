/*
 * Runs one libcurl transfer from start to end, blocking the calling thread. The received pieces
 * pass through collect into the answer's body as they arrive; error and status are filled in once
 * the transfer is over.
 */
#include "platform/remote/http_get.h"

#include <curl/curl.h>

namespace bakery {

namespace {

struct Collected {
    std::string* body;
    std::size_t largest;
};

// libcurl takes a return other than the piece's size as a failure. With a limit of 10 and 8 bytes
// held, a piece of 4 returns 0 and the body keeps its 8.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
    auto* into = static_cast<Collected*>(out);
    if (into->body->size() + size * count > into->largest) return 0;  // too large: the transfer fails
    into->body->append(data, size * count);
    return size * count;
}

}  // namespace

void start_http_client() { curl_global_init(CURL_GLOBAL_DEFAULT); }
void stop_http_client() { curl_global_cleanup(); }

HttpAnswer http_get(const std::string& address, long timeout_seconds, std::size_t largest) {
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.error = "no HTTP client";
        return answer;
    }
    Collected collected{&answer.body, largest};
    char message[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout_seconds);
    // Keeps libcurl from using signals for its time-outs, which is needed on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collected);
    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) answer.error = message[0] ? message : curl_easy_strerror(code);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(curl);
    return answer;
}

}  // namespace bakery
