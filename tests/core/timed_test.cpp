// Timed calls and timed sequences on the fixed clock (60 steps per second).

#include <gtest/gtest.h>

#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// The fixture runs one frame before each test, so the Probe is set up and every test starts at the
// same clock time. The due frames worked out below depend on that.
class TimedTest : public ::testing::Test {
protected:
    TestWorld w;
    Probe* probe = nullptr;
    Object* object = nullptr;
    void SetUp() override {
        Probe::events().clear();
        w.add_objects_scene("s", R"([{"name": "o", "components": [{"type": "Probe", "label": "p"}]}])");
        ASSERT_TRUE(w.load("s"));
        w.frames(1);
        object = &w.get("o");
        probe = object->get_component<Probe>();
        Probe::events().clear();
    }
    int count(const std::string& e) { return static_cast<int>(std::count(Probe::events().begin(), Probe::events().end(), e)); }
};

TEST_F(TimedTest, InvokeRunsOnceOnTheFrameItIsDue) {
    probe->invoke("Ping", 0.5);  // now t = 1/60; due at 0.5 + 1/60, the 31st frame from now
    EXPECT_TRUE(probe->is_invoking("Ping"));
    w.frames(30);
    EXPECT_EQ(probe->calls, 0);
    w.frames(1);
    EXPECT_EQ(probe->calls, 1);
    w.frames(60);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_FALSE(probe->is_invoking("Ping"));
}

TEST_F(TimedTest, RepeatingCallsKeepTimeAndCancelByName) {
    probe->invoke_repeating("Ping", 0.0, 0.25);
    w.seconds(1.0);
    // One second is 60 frames, at 0 to 59/60 from now. The call due at exactly 1.0 falls in the
    // next frame, so there are four and not five.
    EXPECT_EQ(probe->calls, 4);  // at 0, 0.25, 0.5, 0.75 from now
    w.seconds(10.0);
    // Ten more seconds at four calls each add 40. Adding up rounded frame times instead of keeping
    // to the period would lose or gain calls here.
    EXPECT_EQ(probe->calls, 44);  // no drift over many periods
    probe->cancel_invoke("Ping");
    w.seconds(1.0);
    EXPECT_EQ(probe->calls, 44);
}

TEST_F(TimedTest, CallsDueInOneFrameRunEarliestFirstThenInTheOrderMade) {
    Probe& a = object->add_component<Probe>();
    Probe& b = object->add_component<Probe>();
    a.label = "a", b.label = "b", probe->label = "p";
    w.frames(1);
    Probe::events().clear();
    // All three come due in the same frame, the eighth from now (at 7/60 s).
    a.invoke("Ping", 0.11);
    // In frames, 0.105 s is 6.3 and 0.11 s is 6.6. Both round up to 7, and since the coming frame
    // counts as 0, that is the eighth.
    b.invoke("Ping", 0.105);
    probe->invoke("Ping", 0.105);
    a.invoke_repeating("Ping", 0.2, 0.5);
    w.frames(7);
    EXPECT_EQ(count("a Ping") + count("b Ping") + count("p Ping"), 0);
    w.frames(1);
    std::vector<std::string> pings;
    std::copy_if(Probe::events().begin(), Probe::events().end(), std::back_inserter(pings),
                 [](const std::string& e) { return e.ends_with("Ping"); });
    // The due time decides first, so "a" comes last although it was asked for first. "b" and "p"
    // tie at 0.105 and keep the order they were made in.
    EXPECT_EQ(pings, (std::vector<std::string>{"b Ping", "p Ping", "a Ping"}));
    w.seconds(1.0);
    // One single call plus the repeats at 0.2 and 0.7. The 68 frames so far reach 67/60, about
    // 1.12 s, which is short of the third repeat at 1.2.
    EXPECT_EQ(count("a Ping"), 1 + 2);
    EXPECT_EQ(w.world().pending_timed_calls(), 1u);

    // Repeating calls of different periods due in one frame still go in the order they were made.
    a.cancel_invoke();
    b.invoke_repeating("Ping", 0.0, 0.25);
    probe->invoke_repeating("Ping", 0.0, 0.5);
    // Clearing after the calls are made loses nothing, because even a delay of 0 waits for the
    // coming frame.
    Probe::events().clear();
    w.seconds(1.0);
    pings.clear();
    std::copy_if(Probe::events().begin(), Probe::events().end(), std::back_inserter(pings),
                 [](const std::string& e) { return e.ends_with("Ping"); });
    // At 0.5 both are due again. "b" was last renewed at 0.25, later than "p" at 0, yet it still
    // goes first, so the order must not come from the latest renewal.
    EXPECT_EQ(pings, (std::vector<std::string>{"b Ping", "p Ping", "b Ping", "b Ping", "p Ping", "b Ping"}));
}

TEST_F(TimedTest, TimedCallsEndWithTheirObject) {
    probe->invoke("Ping", 0.1);
    // Neither object nor probe may be used after this; the checks below go through the world and
    // the event list only.
    w.world().destroy_now(*object);
    w.seconds(1.0);
    EXPECT_EQ(count("p Ping"), 0);
    EXPECT_EQ(w.world().pending_timed_calls(), 0u);
}

TEST_F(TimedTest, InvokingAnUnknownOperationThrows) {
    // The name is checked when the call is made, so a misspelt one fails at its source and not a
    // second later.
    EXPECT_THROW(probe->invoke("Nothing", 1.0), std::invalid_argument);
}

TEST_F(TimedTest, SequenceRunsToItsFirstWaitAtOnceThenWaitsGameTime) {
    probe->start_sequence("Countdown");
    EXPECT_EQ(Probe::events(), (std::vector<std::string>{"p count 3"}));
    // Started at the time of the coming frame, so that frame counts: 1.0 s is 60 frames after it.
    w.frames(60);
    EXPECT_EQ(count("p count 2"), 0);
    w.frames(1);
    EXPECT_EQ(count("p count 2"), 1);
    EXPECT_EQ(count("p count 1"), 0);
    // Counting from the start, "2" comes in frame 61, "1" in frame 62, and "0" half a second or 30
    // frames later, in frame 92.
    w.frames(1);  // the next frame
    EXPECT_EQ(count("p count 1"), 1);
    w.frames(29);
    EXPECT_EQ(count("p count 0"), 0);
    w.frames(1);
    EXPECT_EQ(count("p count 0"), 1);
    EXPECT_EQ(w.world().running_sequences(), 0u);
}

TEST_F(TimedTest, SequenceEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    probe->start_sequence("Countdown");
    object->set_active(false);
    // Activating the object again does not resume the sequence; it has to be started anew.
    object->set_active(true);
    w.seconds(3.0);
    EXPECT_EQ(count("p count 2"), 0);
    probe->start_sequence("Countdown");
    w.world().destroy(*object);
    w.seconds(3.0);
    EXPECT_EQ(count("p count 2"), 0);
    EXPECT_EQ(w.world().running_sequences(), 0u);
}

TEST_F(TimedTest, StopSequenceByName) {
    probe->start_sequence("Countdown");
    probe->stop_sequence("Countdown");
    w.seconds(3.0);
    EXPECT_EQ(count("p count 2"), 0);
}

class Thrower : public Behaviour {
public:
    Sequence Fail() {
        // Waiting a frame moves the throw out of start_sequence and into a later resume, where no
        // caller in the test could catch it.
        co_await next_frame();
        throw std::runtime_error("broke mid-way");
    }
    void Boom() { throw std::runtime_error("boom"); }
    static void describe(ClassBuilder<Thrower>& c) {
        c.sequence("Fail", &Thrower::Fail);
        c.op("Boom", &Thrower::Boom);
    }
};
BAKERY_CLASS(Thrower)

TEST_F(TimedTest, ThrowingSequenceOrTimedCallIsLoggedOnce) {
    auto& t = object->add_component<Thrower>();
    t.start_sequence("Fail");
    t.invoke("Boom", 0);
    w.frames(3);
    // Exactly one line also shows that the failed sequence is not resumed in the frames that
    // follow.
    EXPECT_EQ(w.log().count("Thrower.Fail: broke mid-way"), 1u);
    EXPECT_EQ(w.log().count("Thrower.Boom: boom"), 1u);
    EXPECT_EQ(w.world().running_sequences(), 0u);
}

}  // namespace
}  // namespace bakery::testing
