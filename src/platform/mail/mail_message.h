#pragma once
// A plain-text mail and its text on the wire (RFC 5322 headers, a UTF-8 body in base64, so any body,
// whatever its line lengths, dots or line ends, arrives as it was written).

#include <ctime>
#include <string>

namespace bakery {

struct MailMessage {
    std::string from;     // an address checked by is_mailbox_address
    std::string to;
    std::string subject;  // one line; non-ASCII text is encoded
    std::string body;
};

// The message as sent, lines ended by CR LF. `sent_at` gives its Date header (UTC).
std::string mail_text(const MailMessage& message, std::time_t sent_at);

std::string base64(const std::string& bytes);

}  // namespace bakery
