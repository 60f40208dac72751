/*
 * Turns the "mail" object of the build settings into a MailSettings whose values have been
 * checked, or throws at the first wrong key. from_build_settings finds the object and from_json
 * reads it key by key through a MailChecker, which words the errors. The address and host tests
 * are shared with send_mail, which applies them again before it connects.
 */
#include "platform/mail/mail_settings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/services/build_settings.h"

namespace bakery {

namespace {

bool is_plain_char(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7f;
}

bool is_host_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Looks up keys and words the errors for one "mail" object. It holds references only, so the
// object and the source name must outlive it.
class MailChecker {
public:
    MailChecker(const nlohmann::json& mail, const std::string& source) : mail_(mail), source_(source) {}

    // Never returns, which is why callers can go on to use a value right after a failed check.
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const {
        throw std::runtime_error("build settings \"" + source_ + "\": key \"mail." + key + "\" " + problem);
    }

    // Null means the key is absent. A key present with a JSON null is found, and text() then
    // refuses it as not a string.
    const nlohmann::json* find(const std::string& key) const {
        const auto it = mail_.find(key);
        return it == mail_.end() ? nullptr : &*it;
    }

    // An absent optional key gives an empty string, but a value of the wrong type fails whether or
    // not the key is required.
    std::string text(const std::string& key, bool required, const std::string& expected) const {
        const nlohmann::json* value = find(key);
        if (!value) {
            if (required) fail(key, "is missing (expected " + expected + ")");
            return {};
        }
        if (!value->is_string()) fail(key, "must be " + expected + ", found " + std::string(value->type_name()));
        return value->get<std::string>();
    }

private:
    const nlohmann::json& mail_;
    const std::string& source_;
};

}  // namespace

// Takes exactly one '@' with something before it and a host name after it: "a@b" passes, "@b" and
// "a@b@c" do not. Refusing spaces, line breaks and angle brackets matters because addresses are
// placed between angle brackets in headers and SMTP commands.
bool is_mailbox_address(const std::string& text) {
    const auto at = text.find('@');
    if (at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos) return false;
    for (char c : text)
        if (!is_plain_char(c) || c == '<' || c == '>' || c == ',' || c == '"' || c == '\\') return false;
    return is_host_name(text.substr(at + 1));
}

// A DNS name has at most 253 characters. Colons and slashes are refused, so "smtp.example.org:25"
// fails and a host cannot change the port or path of the URL that send_mail builds from it.
bool is_host_name(const std::string& text) {
    if (text.empty() || text.size() > 253 || text.front() == '.' || text.front() == '-' || text.back() == '.')
        return false;
    for (char c : text)
        if (!is_host_char(c)) return false;
    return text.find("..") == std::string::npos;
}

std::optional<MailSettings> MailSettings::from_build_settings(const BuildSettings& build) {
    const auto it = build.raw().find("mail");
    if (it == build.raw().end()) return std::nullopt;
    return from_json(*it, build.source());
}

MailSettings MailSettings::from_json(const nlohmann::json& mail, const std::string& source) {
    if (!mail.is_object())
        throw std::runtime_error("build settings \"" + source + "\": key \"mail\" must be an object, found " +
                                 std::string(mail.type_name()));
    const MailChecker check(mail, source);
    // Refused whatever its value, and the error does not repeat that value.
    if (check.find("password"))
        check.fail("password", "must not be here: the password comes from the environment variable named by "
                               "\"password_variable\" or from \"password_file\"");
    MailSettings settings;
    settings.mailbox = check.text("mailbox", true, "an e-mail address such as \"reports@example.org\"");
    if (!is_mailbox_address(settings.mailbox))
        check.fail("mailbox", "must be an e-mail address such as \"reports@example.org\"");
    settings.host = check.text("host", true, "a host name such as \"smtp.example.org\"");
    if (!is_host_name(settings.host)) check.fail("host", "must be a host name such as \"smtp.example.org\"");
    if (const nlohmann::json* port = check.find("port")) {
        // The type test comes first because get would throw its own error on a string. Reading as
        // long long matters too: 4294967883 cut to 32 bits would pass as 587. A value written
        // 587.0 is not an integer and fails.
        if (!port->is_number_integer() || port->get<long long>() < 1 || port->get<long long>() > 65535)
            check.fail("port", "must be a whole number from 1 to 65535");
        settings.port = port->get<int>();
    }
    settings.subject = check.text("subject", true, "a one-line text");
    if (settings.subject.find_first_of("\r\n") != std::string::npos)
        check.fail("subject", "must be one line (no line breaks)");
    // Asked for first because text() returns an empty string for an absent key, which would
    // replace the default name.
    if (check.find("password_variable")) {
        settings.password_variable = check.text("password_variable", false, "an environment variable name");
        if (settings.password_variable.empty() || settings.password_variable.find('=') != std::string::npos)
            check.fail("password_variable", "must be an environment variable name");
    }
    // An absent key leaves the path empty, which stands for none. Whether the file exists is not
    // checked here.
    settings.password_file = check.text("password_file", false, "a file name");
    settings.ca_file = check.text("ca_file", false, "a file name");
    return settings;
}

}  // namespace bakery
