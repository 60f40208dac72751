#pragma once
// Where error reports are mailed: the "mail" object of the build settings.
//
//   "mail": { "mailbox": "reports@example.org", "host": "smtp.example.org", "port": 587,
//             "subject": "Bakery error report", "password_variable": "BAKERY_MAIL_PASSWORD",
//             "password_file": "/home/me/.config/bakery/mail-password", "ca_file": "" }
//
// The mailbox is the sender, the only recipient and the login name. The password is never in the build
// settings: it is read, when a mail is sent, from the environment variable named by "password_variable"
// or else from "password_file", a file that only its owner may read (see mail_password.h).
// "port" defaults to 587, "password_variable" to BAKERY_MAIL_PASSWORD; "password_file" and "ca_file" (a
// file of trusted certificate authorities instead of the system's) are optional.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bakery {

class BuildSettings;

struct MailSettings {
    std::string mailbox;
    std::string host;
    int port = 587;
    std::string subject;
    std::string password_variable = "BAKERY_MAIL_PASSWORD";
    std::filesystem::path password_file;  // empty: none
    std::filesystem::path ca_file;        // empty: the system's trusted authorities

    // None when the build has no "mail" object. Throws std::runtime_error naming the source and the key
    // when it has one that is wrong: a missing or mistyped key, an address or host that is no such thing,
    // a port out of range, a subject with a line break.
    static std::optional<MailSettings> from_build_settings(const BuildSettings& build);
    static MailSettings from_json(const nlohmann::json& mail, const std::string& source);
};

bool is_mailbox_address(const std::string& text);
bool is_host_name(const std::string& text);

}  // namespace bakery
