// The mail client against a real local SMTP server with STARTTLS and a throwaway certificate authority;
// the mailbox password's sources; the mail settings' checks.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/mail/mail_password.h"
#include "platform/mail/mail_settings.h"
#include "platform/mail/smtp_client.h"
#include "support/mail_server.h"
#include "support/returns_in_child.h"
#include "support/temp_folder.h"

namespace bakery::testing {
namespace {

TEST(SmtpClient, DeliversOverStartTlsWithTheLoginAndTheTextIntact) {
    TestCertificates certificates;
    TestMailServer server(certificates);
    const SmtpServer to{"localhost", server.port(), "reports@bakery.test", certificates.authority()};
    // Lines a careless client would mangle: a lone dot, a long line, CR LF, a leading "From ", non-ASCII.
    const std::string body = "Probe.step: failed\n.\n" + std::string(1500, 'x') + "\r\nFrom here\nsahne pasta ü";
    const SendResult result =
        send_mail(to, "correct horse", {"reports@bakery.test", "reports@bakery.test", "Bakery error report — 1", body});
    ASSERT_TRUE(result.delivered) << result.error;
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    // The envelope (mail_from, rcpt_tos) decides where a mail goes; from_header and to_header are
    // lines of the message itself. They travel separately, so both pairs are compared.
    EXPECT_EQ(mail["mail_from"], "reports@bakery.test");
    EXPECT_EQ(mail["rcpt_tos"], nlohmann::json::array({"reports@bakery.test"}));
    EXPECT_EQ(mail["login"], "reports@bakery.test");
    EXPECT_EQ(mail["tls"], true);
    EXPECT_EQ(mail["from_header"], "reports@bakery.test");
    EXPECT_EQ(mail["to_header"], "reports@bakery.test");
    EXPECT_EQ(mail["subject"], "Bakery error report — 1");
    // Compared as one string, so the CR LF after the 1500 letters must stay different from the
    // bare line feeds elsewhere. Internet mail allows 998 characters on a line, so the long one
    // can't travel as it stands.
    EXPECT_EQ(mail["body"], body);
}

TEST(SmtpClient, ASubjectWithALineBreakCannotAddHeaders) {
    TestCertificates certificates;
    TestMailServer server(certificates);
    const SmtpServer to{"localhost", server.port(), "reports@bakery.test", certificates.authority()};
    const SendResult result = send_mail(to, "correct horse",
                                        {"reports@bakery.test", "reports@bakery.test", "Report\r\nBcc: x@evil.test", "b"});
    ASSERT_TRUE(result.delivered) << result.error;
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["rcpt_tos"].size(), 1u);
    // The line break comes back inside the subject, so it was neither dropped nor refused. With
    // the single recipient above, the words after the break stayed plain subject text.
    EXPECT_EQ(mails[0]["subject"], "Report\r\nBcc: x@evil.test");
}

// GoogleTest makes a new fixture object for each test, so folder and settings start fresh. The
// environment belongs to the whole process, so the variable is cleared before a test and again
// after it.
class MailPasswordTest : public ::testing::Test {
protected:
    TempFolder folder;
    MailSettings settings;
    void SetUp() override {
        // Not the default BAKERY_MAIL_PASSWORD, so a password set in the shell that runs the tests
        // is neither read nor erased.
        settings.password_variable = "BAKERY_TEST_MAIL_PASSWORD_SOURCE";
        unsetenv(settings.password_variable.c_str());
    }
    void TearDown() override { unsetenv(settings.password_variable.c_str()); }
    // Each call rewrites the same file. The temporary stream closes at the end of its statement,
    // so the text is written before chmod. The mode is set by hand because a rewritten file keeps
    // its old mode and a new one depends on the umask.
    std::filesystem::path file_with(const std::string& text, mode_t mode) {
        const auto file = folder.path() / "password";
        std::ofstream(file) << text;
        chmod(file.c_str(), mode);
        return file;
    }
};

TEST_F(MailPasswordTest, ComesFromTheVariableFirstThenFromAPrivateFile) {
    std::string error;
    EXPECT_FALSE(read_mail_password(settings, error));
    EXPECT_NE(error.find("BAKERY_TEST_MAIL_PASSWORD_SOURCE is not set"), std::string::npos) << error;

    settings.password_file = file_with("from the file\nsecond line\n", 0600);
    // The first line counts, without its line feed. value_or turns a refusal into empty text,
    // which fails the comparison.
    EXPECT_EQ(read_mail_password(settings, error).value_or(""), "from the file");
    setenv(settings.password_variable.c_str(), "from the variable", 1);
    EXPECT_EQ(read_mail_password(settings, error).value_or(""), "from the variable");
}

TEST_F(MailPasswordTest, AFileOthersCanReadOrALinkIsRefusedWithoutShowingThePassword) {
    struct Case {
        mode_t mode;
        bool link;
        const char* reason;
    };
    // 0644 lets others read and 0620 lets the group write. The link points at a 0600 file, so the
    // link itself is what gets refused.
    for (const Case& c : {Case{0644, false, "may be read or written by others"},
                          Case{0620, false, "may be read or written by others"},
                          Case{0600, true, "it is a link"}}) {
        const auto target = file_with("hunter2", c.mode);
        settings.password_file = target;
        if (c.link) {
            settings.password_file = folder.path() / "link";
            // create_symlink throws if the name is taken; remove does nothing when it is not
            // there.
            std::filesystem::remove(settings.password_file);
            std::filesystem::create_symlink(target, settings.password_file);
        }
        std::string error;
        EXPECT_FALSE(read_mail_password(settings, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    }
}

TEST_F(MailPasswordTest, APipeIsNotWaitedOnAndAHugeFileIsNotRead) {
    const auto pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    settings.password_file = pipe;
    // Opening a pipe to read normally blocks until someone opens it to write, and nobody does
    // here. Its mode is 0600, so the refusal can't come from the permissions.
    EXPECT_TRUE(returns_in_child([&] {
        std::string error;
        return !read_mail_password(settings, error) && error.find("it is not a regular file") != std::string::npos;
    })) << "a pipe with no writer is refused at once";

    const auto huge = file_with("hunter2\n", 0600);
    // 300 × 1,048,576 = 314,572,800 bytes, the figure in the message. The file still begins with a
    // usable password line, so its size is the reason to refuse it.
    std::filesystem::resize_file(huge, 300u << 20);
    settings.password_file = huge;
    std::string error;
    EXPECT_FALSE(read_mail_password(settings, error));
    EXPECT_NE(error.find("is too large for a password (314572800 bytes; at most 4096)"), std::string::npos) << error;
}

TEST(MailSettings, AreCheckedAndNeverHoldThePassword) {
    const nlohmann::json good = {{"mailbox", "reports@bakery.test"}, {"host", "smtp.bakery.test"}, {"subject", "Report"}};
    const MailSettings settings = MailSettings::from_json(good, "build.json");
    EXPECT_EQ(settings.port, 587);
    EXPECT_EQ(settings.password_variable, "BAKERY_MAIL_PASSWORD");

    struct Case {
        const char* key;
        nlohmann::json value;
        const char* problem;
    };
    // Each row spoils one key of a good set, except the last, which adds a key. The value is JSON
    // so that the port can be a number.
    const Case cases[] = {{"mailbox", "not an address", "key \"mail.mailbox\" must be an e-mail address"},
                          {"host", "smtp server", "key \"mail.host\" must be a host name"},
                          {"port", 70000, "key \"mail.port\" must be a whole number from 1 to 65535"},
                          {"subject", "two\nlines", "key \"mail.subject\" must be one line"},
                          {"password", "hunter2", "key \"mail.password\" must not be here"}};
    for (const Case& c : cases) {
        nlohmann::json bad = good;
        bad[c.key] = c.value;
        try {
            MailSettings::from_json(bad, "build.json");
            ADD_FAILURE() << c.key << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace bakery::testing
