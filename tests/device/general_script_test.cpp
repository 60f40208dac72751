// The error reporter: recording, the log listener, the hand-over of caught failures and the device report.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "device/GeneralScript.h"
#include "platform/services/install_id.h"
#include "platform/storage/settings.h"
#include "support/probe.h"
#include "support/test_world.h"

#include <SDL.h>

namespace bakery::testing {
namespace {

// Gives every test an engine whose settings live in memory, so the identifier made for the report
// starts out absent each time. The three scenes are only registered here; each test loads the one
// it needs.
class GeneralScriptTest : public ::testing::Test {
protected:
    TestWorld w;
    std::unique_ptr<Settings> settings = Settings::open_in_memory(engine_log());

    void SetUp() override {
        w.engine().set_settings(settings.get());
        w.add_objects_scene("two reporters", R"([
            {"name": "Reporter", "components": [{"type": "GeneralScript"}]},
            {"name": "Second reporter", "components": [{"type": "GeneralScript"}]}])");
        w.add_objects_scene("next", R"([{"name": "Next reporter", "components": [{"type": "GeneralScript"}]}])");
        w.add_objects_scene("failing", R"([
            {"name": "Reporter", "components": [{"type": "GeneralScript"}]},
            {"name": "Broken", "components": [{"type": "Probe", "throw_in_step": true}]}])");
    }
    // The object must exist and carry a GeneralScript, since the result is dereferenced unchecked.
    // The reference is good only until the next scene load, which destroys these objects.
    GeneralScript& reporter(const std::string& object) { return *w.get(object).get_component<GeneralScript>(); }
};

TEST_F(GeneralScriptTest, FirstReporterIsRecordedAndASecondOneOnlyListens) {
    ASSERT_TRUE(w.load("two reporters"));
    // Recorded at creation, before any setup.
    EXPECT_EQ(GeneralScript::_instance.get(), &reporter("Reporter"));
    w.frames(1);
    EXPECT_EQ(GeneralScript::_instance.get(), &reporter("Reporter"));
    EXPECT_TRUE(reporter("Reporter").listening());
    // Being second keeps a reporter from being recorded, not from listening. Both therefore hear
    // every line written on this thread.
    EXPECT_TRUE(reporter("Second reporter").listening());
    engine_log().log("heard by both");
    EXPECT_EQ(reporter("Reporter").last_heard().text, "heard by both");
    EXPECT_EQ(reporter("Second reporter").last_heard().text, "heard by both");
}

TEST_F(GeneralScriptTest, TheNextScenesReporterRecordsItselfAndTheOldListenersAreGone) {
    ASSERT_TRUE(w.load("two reporters"));
    w.frames(1);
    w.world().request_scene_load("next");
    w.frames(2);  // loaded at the end of the first frame, set up at the start of the second
    // Looked up only after the frames have run, because the object does not exist before the load.
    GeneralScript& next = reporter("Next reporter");
    EXPECT_EQ(GeneralScript::_instance.get(), &next);
    // The destroyed reporters' listeners were removed: a line now reaches only the live one (under the
    // sanitizer build a listener left behind would be a use after free).
    const int before = next.lines_heard();
    engine_log().warning("after the load");
    // Exactly one more: a reporter that had registered twice would count the same line two times.
    EXPECT_EQ(next.lines_heard(), before + 1);
    EXPECT_EQ(next.last_heard().level, LogLevel::warning);
}

TEST_F(GeneralScriptTest, ListenerHearsLevelsAndAStackTraceForCaughtExceptionsOnly) {
    Probe::events().clear();
    ASSERT_TRUE(w.load("failing"));
    w.frames(1);  // the probe throws in its step; the engine catches it
    GeneralScript& r = reporter("Reporter");
    ASSERT_TRUE(w.log().contains(LogLevel::exception, "Probe.step: probe failed on purpose"));
    EXPECT_EQ(r.last_heard().level, LogLevel::exception);
    EXPECT_EQ(r.last_heard().text, "Probe.step: probe failed on purpose");
    // Two line feeds are a loose lower bound. The frames in a trace vary with platform and build,
    // so their text is not compared.
    EXPECT_GE(std::count(r.last_heard().stack_trace.begin(), r.last_heard().stack_trace.end(), '\n'), 2)
        << r.last_heard().stack_trace;

    engine_log().error("plain error");
    EXPECT_EQ(r.last_heard().level, LogLevel::error);
    // The trace must be cleared as well as the text; one left over from the exception above would
    // be shown against the wrong line.
    EXPECT_TRUE(r.last_heard().stack_trace.empty());

    // A line written on another thread is not delivered to the reporter.
    const int heard = r.lines_heard();
    // The join comes before the count is read again, so the worker's line has certainly been
    // written by then and the check cannot pass just by being early.
    std::thread([] { engine_log().log("from a worker"); }).join();
    EXPECT_EQ(r.lines_heard(), heard);
}

TEST_F(GeneralScriptTest, CaughtFailuresAreTakenQuietlyOrLoggedWhenNoReporterExists) {
    // No scene is loaded yet, so there is no reporter to take the failure and it has to appear in
    // the log instead of being lost.
    GeneralScript::hand_over("no reporter yet");
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "no reporter yet"));

    ASSERT_TRUE(w.load("two reporters"));
    w.frames(1);
    // Needed because the line logged for the first hand-over would otherwise still be there and
    // fail the final check.
    w.log().clear();
    GeneralScript::hand_over("banner failed");
    reporter("Reporter").SendExceptionEmail("any text", "function not set");
    reporter("Reporter").SendEmail("ignored");
    // Two frames give anything put off to a later step the chance to show up in the log.
    w.frames(2);
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(w.log().lines().empty()) << w.log().lines().front().text;
}

// Fixed values for every field, so the report can be compared letter by letter on any machine.
// 141.5 has an exact binary form and prints without rounding noise.
DeviceInfo sample_device() {
    DeviceInfo d;
    d.model = "ThinkBook 14";
    d.name = "kitchen";
    d.type = DeviceType::Desktop;
    d.operating_system = "Linux 6.1.0 (Debian GNU/Linux 12 (bookworm))";
    d.system_memory_mb = 15872;
    d.processor_count = 8;
    d.processor_type = "AMD Ryzen 5";
    d.screen_width = 1920;
    d.screen_height = 1080;
    d.dpi = 141.5f;
    d.full_screen = true;
    d.graphics = {"llvmpipe", "Mesa", "unknown", "8192"};
    return d;
}

TEST(DeviceReport, PiecesInOrderSixteenLinesNoFinalLineFeed) {
    const std::string text = GeneralScript::device_report(sample_device(), "0f8e2c1a-3b4d-4e5f-8a6b-7c8d9e0f1a2b");
    // The spacing is part of the format: some labels follow a bare colon and others a space and a
    // colon. The identifier, the dpi, the full-screen flag and the last line have no label at all.
    EXPECT_EQ(text,
              "ThinkBook 14: deviceModel\n"
              "kitchen : deviceName\n"
              "Desktop: deviceType\n"
              "0f8e2c1a-3b4d-4e5f-8a6b-7c8d9e0f1a2b\n"
              "Linux 6.1.0 (Debian GNU/Linux 12 (bookworm)): operatingSystem\n"
              "15872 : systemMemorySize\n"
              "8 : processorCount\n"
              "AMD Ryzen 5: processorType\n"
              "1920 : currentResolution.width\n"
              "1080 : currentResolution.height\n"
              "141.5\n"
              "True\n"
              "llvmpipe : graphicsDeviceName\n"
              "Mesa : graphicsDeviceVendor\n"
              "unknown : graphicsMemorySize\n"
              "8192");
    // Sixteen lines joined by fifteen line feeds; a sixteenth would mean one at the end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15);
}

TEST_F(GeneralScriptTest, ThisDevicesReportIsStableAndItsIdentifierIsKeptInTheSettings) {
    ASSERT_TRUE(w.load("two reporters"));
    w.frames(1);
    const std::string first = reporter("Reporter").device_report();
    // Read only after the report was asked for, because making the report is what stores the
    // identifier in these fresh settings.
    const std::string id = settings->get_text(kInstallIdKey);
    EXPECT_TRUE(is_install_id(id)) << id;
    // Both reporters use the same settings, so the second finds the stored identifier and does not
    // make another.
    EXPECT_EQ(reporter("Second reporter").device_report(), first);

    std::vector<std::string> lines;
    // The loop has no condition of its own and ends at the piece with no line feed after it. For
    // "a\nb" it finds one at 1, takes "a", goes on from 2, finds none, takes "b" and stops. A
    // final line feed would give an extra empty piece and so a wrong count below.
    for (std::size_t start = 0;;) {
        const auto end = first.find('\n', start);
        lines.push_back(first.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 16u) << first;
    EXPECT_EQ(lines[2], "Desktop: deviceType");
    EXPECT_EQ(lines[3], id);
    // Taken from SDL at run time, as the amount of memory depends on the machine the test runs on.
    EXPECT_EQ(lines[5], std::to_string(SDL_GetSystemRAM()) + " : systemMemorySize");
    EXPECT_EQ(lines[8], "1280 : currentResolution.width");  // headless: the engine's screen
    EXPECT_EQ(lines[11], "False");
    // No renderer in this world: the graphics device is unknown.
    EXPECT_EQ(lines[12], "unknown : graphicsDeviceName");
    EXPECT_EQ(lines[15], "unknown");
}

TEST(InstallId, MadeOnceRandomAndAStoredValueOfAnotherFormIsReplaced) {
    auto a = Settings::open_in_memory(engine_log());
    auto b = Settings::open_in_memory(engine_log());
    const std::string id = install_id(*a);
    EXPECT_TRUE(is_install_id(id));
    // In the 8-4-4-4-12 form, index 14 is the first digit of the third group (8 + 1 + 4 + 1),
    // which holds the UUID version; 4 marks a random one.
    EXPECT_EQ(id[14], '4');  // a random identifier
    EXPECT_EQ(install_id(*a), id);
    // Two separate stores must not agree. A source with a fixed seed would hand every installation
    // the same identifier.
    EXPECT_NE(install_id(*b), id);  // never the engine's fixed-seeded random source

    a->set_text(kInstallIdKey, "serial 1234");
    // A stored value counts only if it has the right form. Anything else is treated as absent, and
    // a new identifier takes its place.
    const std::string replaced = install_id(*a);
    EXPECT_TRUE(is_install_id(replaced));
    EXPECT_NE(replaced, "serial 1234");
}

}  // namespace
}  // namespace bakery::testing
