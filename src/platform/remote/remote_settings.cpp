/*
 * Keeps a set of integer settings that a server can change, fetched once on a worker thread. The
 * constructor loads the stored set, checks the address and starts the thread; the thread posts its
 * result to the engine's queue, and apply() then checks it, replaces the whole set and stores it
 * for the next run. Until then, and after a failed fetch, get_int answers from the stored set. The
 * destructor raises stopping_ under the handing_over_ lock and joins the thread before it frees
 * what the transfer uses.
 */
#include "platform/remote/remote_settings.h"

#include <climits>

#include <nlohmann/json.hpp>
#ifdef __EMSCRIPTEN__
#include "platform/remote/http_get.h"  // the browser's fetch
#else
#include <curl/curl.h>
#endif

#include "platform/core/content_json.h"
#include "platform/core/errors.h"
#include "platform/storage/settings.h"

namespace bakery {

namespace {

constexpr std::size_t kLargestAnswer = 64 * 1024;

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The host of an http(s) address: between "://" and the first of "/:?#" (brackets for IPv6).
std::string host_of(const std::string& address) {
    auto start = address.find("://");
    if (start == std::string::npos) return {};
    start += 3;
    // An '@' before the path would put the real host after it, where this function does not look;
    // one inside the path does not count. With no '@' the search gives npos, which is below
    // nothing, so the test is false.
    if (address.find('@', start) < address.find_first_of("/?#", start)) return {};  // no user names
    if (start < address.size() && address[start] == '[') {
        auto close = address.find(']', start);
        return close == std::string::npos ? std::string() : address.substr(start + 1, close - start - 1);
    }
    auto end = address.find_first_of("/:?#", start);
    return lower(address.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// 127.x.y.z written as four numbers (a host *name* beginning with "127." could be anywhere), ::1 or localhost.
bool is_loopback(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    // `digits` counts the run since the last dot, `parts` the dots: four numbers end with parts at
    // 3 and pass, while 127.1 ends with parts at 1 and fails.
    int parts = 0, digits = 0;
    for (char c : host) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts, digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 3) return false;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0 && host.rfind("127.", 0) == 0;
}

#ifndef __EMSCRIPTEN__
std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
    auto* body = static_cast<std::string*>(out);
    if (body->size() + size * count > kLargestAnswer) return 0;  // too large: the transfer fails
    body->append(data, size * count);
    return size * count;
}
#endif

}  // namespace

// An address without "://" gives an empty host and is refused before its scheme is looked at.
bool RemoteSettings::address_allowed(const std::string& address, std::string& why) {
    const std::string scheme = lower(address.substr(0, address.find("://")));
    const std::string host = host_of(address);
    if (host.empty()) {
        why = "the address names no host";
        return false;
    }
    if (scheme == "https") return true;
    if (scheme == "http" && is_loopback(host)) return true;
    why = scheme == "http" ? "plain http is allowed only to this machine (loopback)" : "only https addresses are fetched";
    return false;
}

std::optional<RemoteSettings::Values> RemoteSettings::parse(const std::string& body, std::string& why) {
    // The content reader: bad syntax, deep nesting and numbers too large for a double come back with their
    // line and column, on one line.
    nlohmann::json json;
    try {
        json = parse_content_json("the answer", body);
    } catch (const ContentError& e) {
        why = e.what();
        return std::nullopt;
    }
    if (!json.is_object()) {
        why = "the answer is not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const auto& v = it.value();
        bool whole = v.is_number_integer() && !v.is_boolean();
        // Unsigned values are compared as unsigned, since one above the signed 64-bit range would
        // turn negative and could pass the signed test. 2147483648 is refused, 2147483647 kept.
        if (whole && v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) whole = false;
        if (whole && !v.is_number_unsigned() && (v.get<std::int64_t>() < INT_MIN || v.get<std::int64_t>() > INT_MAX)) whole = false;
        // One bad value refuses the whole answer, so a set is never half taken over.
        if (!whole) {
            // The key comes from the server: cut, and kept on one line.
            why = one_line_message("the value of \"" + text_for_message(it.key(), 100) + "\" is not an integer");
            return std::nullopt;
        }
        values[it.key()] = v.get<int>();
    }
    return values;
}

RemoteSettings::RemoteSettings(Engine& engine, std::string address, Settings* stored)
    : engine_(engine), address_(std::move(address)), stored_(stored) {
#ifndef __EMSCRIPTEN__
    // Matches the curl_global_cleanup in the destructor, so it comes before every early return.
    curl_global_init(CURL_GLOBAL_DEFAULT);  // on the main thread, before any fetch starts
#endif
    if (stored_) {
        std::string why;
        if (auto kept = parse(stored_->get_text(kStoredKey, "{}"), why)) values_ = std::move(*kept);
    }
    if (address_.empty()) return;
    std::string why;
    if (!address_allowed(address_, why)) {
        engine_.log().warning("remote settings not fetched: " + why);
        return;
    }
#ifdef __EMSCRIPTEN__
    start_http_client();
#else
    multi_ = curl_multi_init();
    if (!multi_) {
        engine_.log().warning("remote settings not fetched: no HTTP client");
        return;
    }
#endif
    // A posted job may run after this object is gone; the weak pointer lets it find that out
    // before it touches `this`.
    std::weak_ptr<bool> alive = alive_;
    fetch_ = std::thread([this, alive, address = address_] {
        std::string body, error;
        long status = 0;
#ifdef __EMSCRIPTEN__
        // The browser's fetch, with the same total timeout; a page's end ends its transfers by itself.
        HttpAnswer answer = http_get(address, kTotalTimeoutSeconds, kLargestAnswer);
        status = answer.status;
        body = std::move(answer.body);
        error = std::move(answer.error);
#else
        CURLcode code = CURLE_OK;
        CURL* curl = curl_easy_init();
        char message[CURL_ERROR_SIZE] = {0};
        if (!curl) {
            error = "no HTTP client";
        } else {
            curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
            curl_multi_add_handle(multi_, curl);
            // The transfer runs in steps, so that the end of the game can wake it and stop it at once.
            int running = 1;
            // curl_multi_perform does not block; curl_multi_poll then sleeps until there is
            // network activity, a wake-up from the destructor, or 1000 ms have passed.
            while (running > 0 && !stopping_) {
                CURLMcode step = curl_multi_perform(multi_, &running);
                if (step == CURLM_OK && running > 0) step = curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
                if (step != CURLM_OK) {
                    error = curl_multi_strerror(step);
                    break;
                }
            }
            // A transfer that finished just as the game ended has `running` at 0 and does not
            // count as cut off.
            stopped_unanswered_ = stopping_ && running > 0;
            int left = 0;
            // A transfer that was stopped leaves no message here, so `code` stays CURLE_OK; the
            // stopping_ test below keeps that from being handed over as an answer.
            while (CURLMsg* done = curl_multi_info_read(multi_, &left))
                if (done->msg == CURLMSG_DONE) code = done->data.result;
            if (error.empty() && code == CURLE_OPERATION_TIMEDOUT)
                error = "no answer within " + std::to_string(kTotalTimeoutSeconds) + " s";
            else if (error.empty() && code != CURLE_OK)
                error = message[0] ? message : curl_easy_strerror(code);
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            curl_multi_remove_handle(multi_, curl);
            curl_easy_cleanup(curl);
        }
#endif
        // Nothing is handed over once the game is ending: its queue may be going.
        const std::lock_guard<std::mutex> lock(handing_over_);
        // The lock is held across this test and the post: either the job is queued before the
        // destructor sets stopping_, or it is not queued at all.
        if (stopping_) return;
        engine_.post([this, alive, status, body = std::move(body), error = std::move(error)] {
            if (!alive.expired()) apply(status, body, error);
        });
    });
}

RemoteSettings::~RemoteSettings() {
    alive_.reset();
    if (fetch_.joinable()) {
        {
            // The lock ends with this block: the worker takes the same mutex before it finishes,
            // so joining while holding it could wait forever.
            const std::lock_guard<std::mutex> lock(handing_over_);
            stopping_ = true;
        }
#ifndef __EMSCRIPTEN__
        // Without the wake-up the join could wait out the rest of a 1000 ms poll. A joinable
        // thread means multi_ was made.
        curl_multi_wakeup(multi_);
#endif
        fetch_.join();
        if (stopped_unanswered_) engine_.log().log("remote settings: the fetch was stopped at the end of the game, unanswered");
    }
#ifdef __EMSCRIPTEN__
    stop_http_client();
#else
    if (multi_) curl_multi_cleanup(multi_);
    curl_global_cleanup();
#endif
}

int RemoteSettings::get_int(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

// The worker posts its job before it ends, so after the join the answer is already queued. The
// thread is then no longer joinable, and later frames pass straight on.
void RemoteSettings::before_queue(Engine& engine) {
    // The fixed clock: the first frame waits for the answer (at most the fetch's total timeout), so every
    // headless run reads the same values from the start. A window's frames never wait.
    if (engine.clock().fixed() && fetch_.joinable() && !applied_) fetch_.join();
}

void RemoteSettings::apply(long status, const std::string& body, const std::string& error) {
    // Set for a failed fetch too: it marks that a result came, not that it was good.
    applied_ = true;
    if (!error.empty()) {
        engine_.log().warning("remote settings not fetched: " + error);
        return;
    }
    if (status != 200) {
        engine_.log().warning("remote settings not fetched: the server answered " + std::to_string(status));
        return;
    }
    std::string why;
    auto values = parse(body, why);
    if (!values) {
        engine_.log().warning("remote settings refused: " + why);
        return;
    }
    // The new set replaces the old one whole: a key the server no longer sends reads as 0 again,
    // and an empty object clears everything, in the stored copy too.
    values_ = std::move(*values);
    if (stored_) stored_->set_text(kStoredKey, nlohmann::json(values_).dump());
    engine_.log().log("remote settings fetched: " + std::to_string(values_.size()) + " values");
}

}  // namespace bakery
