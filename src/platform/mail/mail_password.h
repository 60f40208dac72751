#pragma once
// The mailbox password, read when a mail is sent and held no longer than the send. It comes from the
// environment variable the mail settings name or, when that is unset or empty, from the password file:
// a regular file owned by this user that no one else may read or write (mode 0600 or 0400). The file's
// first line is the password.
//
// Error texts say where the password was looked for and what was wrong, never what it is.

#include <optional>
#include <string>

namespace bakery {

struct MailSettings;

// The password, or none with the reason in `error`.
std::optional<std::string> read_mail_password(const MailSettings& settings, std::string& error);

// Overwrites a secret's bytes before its memory is given back.
void wipe_secret(std::string& secret);

}  // namespace bakery
