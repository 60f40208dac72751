/*
 * Sends one mail through libcurl and reports either delivery or a reason. send_mail checks the
 * server and addresses, builds the whole text, then blocks in curl_easy_perform while libcurl
 * draws the text through read_upload and polls check_cancel. Those callbacks work on pointers to
 * send_mail's locals and the caller's flag, which must therefore live until the transfer is over.
 * A failure is put into words by describe_failure and then passed through hide_secret.
 */
#include "platform/mail/smtp_client.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <mutex>

#include <curl/curl.h>

#include "platform/mail/mail_settings.h"

namespace bakery {

namespace {

// Several workers may arrive together; call_once lets one run the global set-up and holds the
// others until it is done.
void start_libcurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The read position in a text it does not own.
struct Upload {
    const std::string* text;
    std::size_t sent = 0;
};

// libcurl calls this until it returns 0, which marks the end of the mail. With room for 65536
// bytes, a text of 100000 goes out as 65536, then 34464, then 0.
std::size_t read_upload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t room = size * count;
    const std::size_t left = upload->text->size() - upload->sent;
    const std::size_t n = std::min(room, left);
    std::memcpy(buffer, upload->text->data() + upload->sent, n);
    upload->sent += n;
    return n;
}

int check_cancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. Without a flag the send
    // cannot be cancelled.
    return cancel && cancel->load() ? 1 : 0;
}

// What a failure says, in words a maintainer can act on.
std::string describe_failure(CURLcode code, const char* detail, const SmtpServer& server) {
    const std::string where = server.host + ":" + std::to_string(server.port);
    std::string reason;
    switch (code) {
        // Comes from CURLUSESSL_ALL below, which makes libcurl give up when the connection cannot
        // be upgraded.
        case CURLE_USE_SSL_FAILED:
            reason = "the server " + where + " does not offer STARTTLS; the mail is not sent in plain text";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
            reason = "the certificate of " + where + " failed verification (untrusted or for another host)";
            break;
        case CURLE_LOGIN_DENIED:
            reason = "the server " + where + " refused the login for " + server.login;
            break;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_OPERATION_TIMEDOUT:
            reason = "cannot reach " + where;
            break;
        case CURLE_ABORTED_BY_CALLBACK:
            reason = "the send to " + where + " was cancelled";
            break;
        default:
            reason = "the send to " + where + " failed";
            break;
    }
    reason += std::string(" (") + curl_easy_strerror(code);
    if (detail && *detail) reason += std::string(": ") + detail;
    return reason + ")";
}

// A server's reply may quote what it was sent; a password never reaches an error text.
void hide_secret(std::string& text, const std::string& secret) {
    // An empty secret would be found at every position, and the loop would never end.
    if (secret.empty()) return;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.replace(at, secret.size(), "***");
}

}  // namespace

SendResult send_mail(const SmtpServer& server, const std::string& password, const MailMessage& message,
                     const std::atomic<bool>* cancel) {
    SendResult result;
    // Must come before the URL is put together, since host and port are joined into it without
    // escaping.
    if (!is_host_name(server.host) || server.port < 1 || server.port > 65535) {
        result.error = "the mail server " + server.host + ":" + std::to_string(server.port) + " is not a host and port";
        return result;
    }
    if (!is_mailbox_address(message.from) || !is_mailbox_address(message.to) || !is_mailbox_address(server.login)) {
        result.error = "the mail's sender, recipient or login is not an e-mail address";
        return result;
    }
    start_libcurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start the mail client";
        return result;
    }
    const std::string text = mail_text(message, std::time(nullptr));
    Upload upload{&text};
    // Zeroed so that describe_failure sees an empty string when libcurl has no detail to add.
    char detail[CURL_ERROR_SIZE] = {};
    // The smtp scheme starts unencrypted and then upgrades, as submission on port 587 expects;
    // smtps would speak TLS from the first byte.
    const std::string url = "smtp://" + server.host + ":" + std::to_string(server.port);
    const std::string from = "<" + message.from + ">";
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + message.to + ">").c_str());

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));  // STARTTLS or nothing
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!server.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, server.ca_file.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, server.login.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    // libcurl copies string options but not this list, so it may be freed only after the transfer.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, read_upload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // For SMTP this selects sending a mail, with its text taken from the read callback.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // a worker thread: no SIGALRM for timeouts
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, server.connect_timeout_seconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, server.timeout_seconds);
    // The progress callback is off by default; without this line check_cancel would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, check_cancel);
    // The option takes a plain void pointer, hence the cast; check_cancel only loads the flag.
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK) {
        result.delivered = true;
        return result;
    }
    result.error = describe_failure(code, detail, server);
    // Runs on the finished text, so that the server's words taken from `detail` are covered as
    // well.
    hide_secret(result.error, password);
    return result;
}

}  // namespace bakery
