/*
 * Builds the complete text of a mail from its fields and a send time. mail_text writes the
 * headers, an empty line and then the base64 body, cut into short lines. The subject goes through
 * the same base64 function when it is not printable ASCII.
 */
#include "platform/mail/mail_message.h"

#include <cstdio>

namespace bakery {

namespace {

// Control characters count as not plain, so a subject holding a line break is encoded and cannot
// start a header of its own.
bool is_ascii_text(const std::string& text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x7f || byte < 0x20) return false;
    }
    return true;
}

// A subject header value: as it is when plain ASCII, else an encoded word.
std::string header_text(const std::string& text) {
    if (is_ascii_text(text)) return text;
    return "=?UTF-8?B?" + base64(text) + "?=";
}

std::string date_header(std::time_t when) {
    std::tm utc{};
    // The reentrant form fills a local struct, which matters because mails are built on worker
    // threads.
    gmtime_r(&when, &utc);
    // Fixed English names, as the header needs them whatever the locale. tm_wday counts from
    // Sunday as 0 and tm_mon from January as 0, so both index directly.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[utc.tm_wday], utc.tm_mday,
                  months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace

std::string base64(const std::string& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The unsigned casts stop bytes from 0x80 up being sign-extended over the other bits of
        // the group.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += digits[(v >> 6) & 63];
        out += digits[v & 63];
    }
    // One or two bytes are left; missing bits are zero and '=' fills the group to four characters.
    // "Hi" gives "SGk=", and "H" gives "SA==".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string mail_text(const MailMessage& message, std::time_t sent_at) {
    std::string text;
    text += "Date: " + date_header(sent_at) + "\r\n";
    // Both addresses go in unescaped, so they must already have passed is_mailbox_address, which
    // refuses line breaks and angle brackets. send_mail checks them before it calls this.
    text += "From: <" + message.from + ">\r\n";
    text += "To: <" + message.to + ">\r\n";
    text += "Subject: " + header_text(message.subject) + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: base64\r\n";
    text += "\r\n";
    const std::string encoded = base64(message.body);
    // MIME allows at most 76 characters on a base64 line. A 60-byte body encodes to 80 characters,
    // so it makes lines of 76 and 4; an empty body makes none.
    for (std::size_t i = 0; i < encoded.size(); i += 76) text += encoded.substr(i, 76) + "\r\n";
    return text;
}

}  // namespace bakery
