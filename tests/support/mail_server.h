#pragma once
// A real SMTP submission server for mail tests (Debian's python3 with aiosmtpd, tests/mail/
// smtp_test_server.py) and the throwaway certificate authorities it is tested with, made by openssl in a
// temporary folder. The server listens on 127.0.0.1 on a port the system picks.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace bakery::testing {

// A certificate authority with a server certificate for "localhost" (and for no other name, not even
// 127.0.0.1), plus a second authority that signed nothing the server shows.
class TestCertificates {
public:
    TestCertificates();
    std::filesystem::path authority() const { return folder_.path() / "ca.pem"; }
    std::filesystem::path other_authority() const { return folder_.path() / "other-ca.pem"; }
    std::filesystem::path server_certificate() const { return folder_.path() / "server.pem"; }
    std::filesystem::path server_key() const { return folder_.path() / "server.key"; }

private:
    TempFolder folder_;
};

struct MailServerOptions {
    std::string login = "reports@bakery.test";
    std::string password = "correct horse";
    bool starttls = true;  // offer (and require) STARTTLS with the certificate above
    bool hold = false;     // answer DATA only after release()
};

class TestMailServer {
public:
    TestMailServer(const TestCertificates& certificates, MailServerOptions options = {});
    ~TestMailServer();
    TestMailServer(const TestMailServer&) = delete;
    TestMailServer& operator=(const TestMailServer&) = delete;

    int port() const { return port_; }
    // Lets a held DATA be answered.
    void release();
    // The mails accepted so far, in order, as the server recorded them (mail_from, rcpt_tos, login, tls,
    // from_header, to_header, subject, body).
    std::vector<nlohmann::json> mails() const;

private:
    TempFolder folder_;
    pid_t pid_ = -1;
    int to_server_ = -1;
    int port_ = 0;
};

}  // namespace bakery::testing
