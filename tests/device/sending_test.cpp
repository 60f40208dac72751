// The reporter's mailing sequence against a real local SMTP server: the mail it delivers, the frames
// that go on while it is sent, and each way a send fails, as one log line and no "success".

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "device/GeneralScript.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "support/mail_server.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Sends error reports through the GeneralScript component to a mail server run by the test, then
// checks the log and the mails that arrived. Each test starts a server, builds a world with
// `reporter` using that server's port, and starts the `Sending` sequence, which moves on as frames
// are stepped. `until_outcome` steps them until the log holds a success or an error. The settings
// carry the name of an environment variable, and the password itself is put there.
constexpr const char* kPasswordVariable = "BAKERY_TEST_REPORT_PASSWORD";
constexpr const char* kPassword = "correct horse";

// Members are destroyed in reverse, so the world goes first, then the services its engine points
// to, then the settings those were built from.
class SendingTest : public ::testing::Test {
protected:
    TestCertificates certificates;
    std::unique_ptr<BuildSettings> build;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<TestWorld> w;

    // The environment belongs to the whole process, so the variable is removed even after a failed
    // check and does not reach the next test.
    void TearDown() override { unsetenv(kPasswordVariable); }

    // A world whose build mails to `host`:`port`, trusting `authority`, with `password` in the environment.
    GeneralScript& reporter(const std::string& host, int port, const std::filesystem::path& authority,
                            const char* password = kPassword) {
        // Set before the world exists, replacing an earlier value. An empty string leaves the
        // variable present but empty.
        setenv(kPasswordVariable, password, 1);
        nlohmann::json json = {{"start_scene", "splash"},
                               {"application_identifier", "com.bakery.test"},
                               {"mail",
                                {{"mailbox", "reports@bakery.test"},
                                 {"host", host},
                                 {"port", port},
                                 {"subject", "Bakery error report"},
                                 {"password_variable", kPasswordVariable},
                                 {"ca_file", authority.string()}}}};
        build = std::make_unique<BuildSettings>(BuildSettings::from_json(json, "test build"));
        w = std::make_unique<TestWorld>();
        services = std::make_unique<AppServices>(*build, engine_log());
        w->engine().set_services(services.get());
        w->add_objects_scene("reporter", R"([{"name": "Reporter", "components": [{"type": "GeneralScript"}]}])");
        EXPECT_TRUE(w->load("reporter"));
        w->frames(1);
        // The reference points into the loaded scene and must not be used after a scene change.
        return *w->get("Reporter").get_component<GeneralScript>();
    }

    // Steps frames until the sequence has written its outcome (or a generous guard runs out).
    void until_outcome() {
        // The limit is in real time, because the mail travels at its own pace however fast the
        // frames are stepped. When it runs out the function just returns, and the caller's checks
        // then fail.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!w->log().contains("success") && !error_line() && std::chrono::steady_clock::now() < give_up) {
            w->frames(1);
            // Gives the processor to the threads that are doing the sending and the serving.
            std::this_thread::yield();
        }
    }
    const LogLine* error_line() const {
        for (const auto& line : w->log().lines())
            if (line.level == LogLevel::error) return &line;
        return nullptr;
    }
};

TEST_F(SendingTest, DeliversTheTextWhileTheFramesGoOnThenSaysSuccess) {
    TestMailServer server(certificates, {.hold = true});
    GeneralScript& r = reporter("localhost", server.port(), certificates.authority());
    r.start_sequence(r.Sending("Probe.step: probe failed on purpose"), "Sending");
    // The server holds its answer to the mail: the game keeps stepping meanwhile.
    const auto frame = w->engine().clock().frame();
    // This thread releases the server only after these frames. A send that blocked the frame would
    // wait for an answer that could not come, and the test would hang here.
    w->frames(30);
    EXPECT_EQ(w->engine().clock().frame(), frame + 30);
    EXPECT_FALSE(w->log().contains("success"));
    server.release();
    until_outcome();
    EXPECT_TRUE(w->log().contains(LogLevel::log, "success"));
    // The text after << is evaluated only if the check fails, so the null pointer is not followed
    // when there is no error.
    EXPECT_EQ(error_line(), nullptr) << error_line()->text;
    const auto mails = server.mails();
    // Fatal, because the lines below index the first mail.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["mail_from"], "reports@bakery.test");
    EXPECT_EQ(mails[0]["rcpt_tos"], nlohmann::json::array({"reports@bakery.test"}));
    EXPECT_EQ(mails[0]["subject"], "Bakery error report");
    EXPECT_EQ(mails[0]["body"], "Probe.step: probe failed on purpose");
}

TEST_F(SendingTest, ASceneChangeDuringTheSendCancelsItAndNothingRunsAfterwards) {
    TestMailServer server(certificates, {.hold = true});
    GeneralScript& r = reporter("localhost", server.port(), certificates.authority());
    w->add_objects_scene("elsewhere", R"([{"name": "Plain"}])");
    r.start_sequence(r.Sending("never delivered"), "Sending");
    w->frames(5);
    // The reporter and its sequence go with the scene; the worker is stopped before the frame goes on.
    w->world().request_scene_load("elsewhere");
    // The requested change happens within this frame.
    w->frames(1);
    // The answer is let go only after the change: a worker still alive could now finish, and the
    // frames that follow would give its "success" a chance to appear.
    server.release();
    w->frames(5);
    EXPECT_FALSE(w->log().contains("success"));
    EXPECT_EQ(error_line(), nullptr) << error_line()->text;
    EXPECT_TRUE(server.mails().empty());
}

// One way for a send to fail: how the server and the client are set up, and the words the log has
// to give as the reason.
struct Failure {
    const char* name;
    bool starttls;           // the server offers STARTTLS
    bool trust_other;        // the client trusts another authority than the server's
    const char* host;        // the name the client connects to (the certificate names "localhost")
    const char* password;
    const char* reason;      // in the one error line
};
// gtest calls this to print the parameter; without it a failing case would show the struct as raw
// bytes.
void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class SendingFailureTest : public SendingTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(SendingFailureTest, IsOneErrorLineAndNoSuccess) {
    const Failure& f = GetParam();
    TestMailServer server(certificates, {.starttls = f.starttls});
    GeneralScript& r = reporter(f.host, server.port(),
                                f.trust_other ? certificates.other_authority() : certificates.authority(), f.password);
    // Drops what loading the scene may have logged, so that the count below is of the send alone.
    w->log().clear();
    r.start_sequence(r.Sending("a report"), "Sending");
    until_outcome();
    // A few frames beyond the outcome, so that a second line written late would spoil the count.
    w->frames(3);
    ASSERT_EQ(w->log().lines().size(), 1u) << w->log().lines().front().text;
    const LogLine& line = w->log().lines().front();
    EXPECT_EQ(line.level, LogLevel::error);
    EXPECT_TRUE(line.text.starts_with("mail not sent: ")) << line.text;
    EXPECT_NE(line.text.find(f.reason), std::string::npos) << line.text;
    // The password must not show up in the log. In the wrong password case the one sent and the
    // right one differ, so both are looked for.
    EXPECT_EQ(line.text.find(f.password), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    EXPECT_TRUE(server.mails().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Mail, SendingFailureTest,
    ::testing::Values(
        Failure{"UntrustedCertificate", true, true, "localhost", kPassword, "failed verification"},
        Failure{"WrongHostName", true, false, "127.0.0.1", kPassword, "failed verification"},
        Failure{"NoStartTls", false, false, "localhost", kPassword, "does not offer STARTTLS"},
        Failure{"WrongPassword", true, false, "localhost", "wrong horse", "refused the login for reports@bakery.test"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SendingTest, WithoutAPasswordNothingIsSent) {
    TestMailServer server(certificates);
    GeneralScript& r = reporter("localhost", server.port(), certificates.authority(), "");
    w->log().clear();
    r.start_sequence(r.Sending("a report"), "Sending");
    // Two frames are enough without waiting for an outcome, since the sequence gives up before any
    // mail is exchanged.
    w->frames(2);
    ASSERT_EQ(w->log().lines().size(), 1u);
    EXPECT_NE(w->log().lines()[0].text.find("mail not sent: no mail password"), std::string::npos);
    EXPECT_TRUE(server.mails().empty());
}

}  // namespace
}  // namespace bakery::testing
