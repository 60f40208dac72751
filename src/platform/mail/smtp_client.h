#pragma once
// Sends one mail to an SMTP submission server, synchronously, with libcurl.
//
// The connection is always upgraded by STARTTLS before anything else is said (never a fall-back to plain
// text); the server's certificate must chain to a trusted authority and name the host; the client then
// logs in with the mailbox address and password. Any failure ends the attempt with its reason; nothing
// is retried. Safe to call on a worker thread (libcurl without signals); it touches no game state.

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/mail/mail_message.h"

namespace bakery {

struct SmtpServer {
    std::string host;
    int port = 587;
    std::string login;                 // the mailbox address
    std::filesystem::path ca_file;     // empty: the system's trusted authorities
    long connect_timeout_seconds = 20;
    long timeout_seconds = 60;         // the whole exchange
};

struct SendResult {
    bool delivered = false;
    std::string error;  // why not, never holding the password
};

// Returns once the server accepted the mail or the attempt failed. Setting `cancel` ends an attempt in
// progress soon after (within about a second).
SendResult send_mail(const SmtpServer& server, const std::string& password, const MailMessage& message,
                     const std::atomic<bool>* cancel = nullptr);

}  // namespace bakery
