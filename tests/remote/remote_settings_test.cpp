// Remote settings fetched from a real HTTP server on this machine: validated, kept for the next launch,
// refused with one warning; which addresses may be fetched.

#include <gtest/gtest.h>

#include "platform/remote/remote_settings.h"
#include "platform/storage/settings.h"
#include "support/local_http_server.h"
#include "support/run_bakery.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

class RemoteFetch : public ::testing::Test {
protected:
    RemoteFetch() : folder(test_folder()), server(folder / "www"), settings(Settings::open_in_memory(tw.engine().log())) {}
    ~RemoteFetch() override { std::filesystem::remove_all(folder); }

    // A launch: the system reads the kept set, fetches, and has the answer after the first frame.
    RemoteSettings& launch(const std::string& address) {
        // The engine takes over the unique_ptr, so the reference handed back is good only while tw
        // lives.
        auto& r = tw.engine().add_system(std::make_unique<RemoteSettings>(tw.engine(), address, settings.get()));
        tw.frames(1);
        return r;
    }
    std::size_t warnings() {
        std::size_t n = 0;
        // The comparison adds 1 or 0; lines of other levels do not count.
        for (const auto& l : tw.log().lines()) n += l.level == LogLevel::warning;
        return n;
    }

    // Members are built in this order: the server needs the folder, and the settings need the log
    // of the engine inside tw.
    std::filesystem::path folder;
    LocalHttpServer server;
    TestWorld tw;
    std::unique_ptr<Settings> settings;
};

TEST_F(RemoteFetch, AGoodSetIsReadAndKeptForTheNextLaunch) {
    server.put("config.json", R"({"admob": 5, "netb": 1, "applovin": -2})");
    RemoteSettings& r = launch(server.address("config.json"));
    EXPECT_EQ(r.get_int("admob"), 5);
    EXPECT_EQ(r.get_int("netb"), 1);
    EXPECT_EQ(r.get_int("applovin"), -2);
    // An absent key reads as 0 and is not worth a warning.
    EXPECT_EQ(r.get_int("missing"), 0);
    EXPECT_EQ(warnings(), 0u);
    // The next launch, with nothing fetched (an empty address): the kept set.
    RemoteSettings next(tw.engine(), "", settings.get());
    // No frame has run for this second instance, so the kept set must be read as it is
    // constructed.
    EXPECT_EQ(next.get_int("admob"), 5);
    EXPECT_FALSE(next.fetching());
}

TEST_F(RemoteFetch, AnAnswerThatIsNotAnObjectOfIntegersChangesNothing) {
    settings->set_text(RemoteSettings::kStoredKey, R"({"admob": 3})");
    for (const char* body : {R"([1, 2])", R"({"admob": "1"})", R"({"admob": 1.5})", R"({"admob": true})",
                             R"({"admob": 99999999999})",
                             R"({"admob": 2147483648})", R"({"admob": -3000000000})", R"({"admob": -2147483649})",
                             "not json", ""}) {
        server.put("bad.json", body);
        tw.log().clear();
        RemoteSettings r(tw.engine(), server.address("bad.json"), settings.get());
        r.before_queue(tw.engine());
        tw.frames(1);
        EXPECT_EQ(warnings(), 1u) << body;
        EXPECT_EQ(r.get_int("admob"), 3) << body;
        EXPECT_EQ(settings->get_text(RemoteSettings::kStoredKey), R"({"admob": 3})") << body;
    }
}

TEST_F(RemoteFetch, AMissingFileIsAWarningAndTheLastGoodSetStays) {
    settings->set_text(RemoteSettings::kStoredKey, R"({"netb": 7})");
    // Nothing was put on the server under this name, so the fetch itself succeeds in reaching it
    // but finds no file.
    RemoteSettings& r = launch(server.address("nowhere.json"));
    EXPECT_EQ(warnings(), 1u);
    EXPECT_EQ(r.get_int("netb"), 7);
}

// The parser stops at a NUL byte: an answer with one is refused, whatever comes before it.
TEST_F(RemoteFetch, AnAnswerWithANulByteIsRefused) {
    settings->set_text(RemoteSettings::kStoredKey, R"({"admob": 3})");
    server.put("nul.json", std::string("{\"admob\": 1}\0{junk after the answer", 35));
    RemoteSettings& r = launch(server.address("nul.json"));
    EXPECT_EQ(warnings(), 1u);
    EXPECT_TRUE(tw.log().contains("remote settings refused: the answer: malformed JSON: at line 1, column 13: a NUL byte, "
                                  "which JSON never holds"));
    EXPECT_EQ(r.get_int("admob"), 3);
}

// A server that takes the connection and never answers: a headless start waits only for the short total
// timeout, then plays on with the last good set and one warning saying so.
TEST(RemoteSilentServer, AHeadlessStartGivesUpAfterTheShortTimeoutAndKeepsTheLastGoodSet) {
    const auto folder = test_folder();
    LocalHttpServer silent(folder / "www", LocalHttpServer::Answers::never);
    TestWorld tw;
    auto settings = Settings::open_in_memory(tw.engine().log());
    settings->set_text(RemoteSettings::kStoredKey, R"({"netb": 7})");
    auto& r = tw.engine().add_system(std::make_unique<RemoteSettings>(tw.engine(), silent.address("config.json"), settings.get()));
    tw.frames(1);
    EXPECT_FALSE(r.fetching());
    EXPECT_TRUE(tw.log().contains(LogLevel::warning, "remote settings not fetched: no answer within 5 s"));
    EXPECT_EQ(r.get_int("netb"), 7);
}

// The end of the game (a window closed, SIGTERM) stops an unanswered fetch at once instead of waiting for it.
TEST(RemoteSilentServer, TheEndOfTheGameStopsAnUnansweredFetch) {
    const auto folder = test_folder();
    LocalHttpServer silent(folder / "www", LocalHttpServer::Answers::never);
    TestWorld tw;
    {
        RemoteSettings r(tw.engine(), silent.address("config.json"), nullptr);
        EXPECT_TRUE(r.fetching());
    }
    EXPECT_TRUE(tw.log().contains(LogLevel::log, "remote settings: the fetch was stopped at the end of the game, unanswered"));
    EXPECT_FALSE(tw.log().contains("remote settings not fetched"));
}

// What the server sends is outside input: each refusal is one short line that says where the answer is wrong.
TEST(RemoteSettingsAnswer, ARefusalIsOneShortLineNamingThePlace) {
    // The second field is a part that the message must contain, not the whole message.
    struct Case {
        std::string body;
        std::string why;
    };
    for (const Case& c : {Case{R"({"ad\nmob": 1.5})", R"(the value of "ad\nmob" is not an integer)"},
                          Case{R"({")" + std::string(3000, 'k') + R"(": "1"})",
                               "the value of \"" + std::string(100, 'k') + "... (3000 characters)\" is not an integer"},
                          Case{"{\"admob\":\n 1e999}", "the answer: malformed JSON: at line 2, column 2: the number 1e999 is too large"},
                          Case{R"({"admob": )" + std::string(200, '['), "at line 1, column 110: lists and objects nest deeper than 100"},
                          Case{"{\"\xff\": 1}", "the answer: malformed JSON: "},
                          Case{"{\"admob\": 1", "the answer: malformed JSON: "}}) {
        std::string why;
        EXPECT_FALSE(RemoteSettings::parse(c.body, why)) << c.why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        // Keeps the message short whatever the answer's size; the long key alone would exceed this
        // if it were quoted in full.
        EXPECT_LT(why.size(), 400u) << why;
    }
}

TEST(RemoteSettingsAddress, OnlyHttpsOrLoopbackHttpIsFetched) {
    struct Case {
        const char* address;
        bool allowed;
    };
    for (const Case& c : {Case{"https://config.example.org/a.json", true}, Case{"http://127.0.0.1:8080/a", true},
                          Case{"http://localhost/a", true}, Case{"http://[::1]:9/a", true},
                          Case{"http://config.example.org/a.json", false}, Case{"ftp://127.0.0.1/a", false},
                          Case{"file:///etc/passwd", false}, Case{"http://user@127.0.0.1/a", false},
                          Case{"http://127.0.0.1.example.org/a", false}, Case{"https://", false}}) {
        std::string why;
        EXPECT_EQ(RemoteSettings::address_allowed(c.address, why), c.allowed) << c.address << ": " << why;
    }
}

TEST(RemoteSettingsAddress, AnEmptyAddressFetchesNothingAndWarnsOfNothing) {
    TestWorld tw;
    // With no settings store there is no kept set either, so a null store must be accepted and
    // each value reads as 0.
    RemoteSettings r(tw.engine(), "", nullptr);
    tw.frames(1);
    EXPECT_FALSE(r.fetching());
    EXPECT_EQ(r.get_int("admob"), 0);
    EXPECT_TRUE(tw.log().lines().empty());
}

}  // namespace
}  // namespace bakery::testing
