// The grown-ups' check, played by taps on the screen: a four-digit number in words typed on its keys; every
// way of closing it without the answer; the rest after wrong answers; and, from the layout as the pointer
// finds it, how seldom random taps over the whole screen get through.

#include <array>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/input/ui_clicks.h"
#include "platform/render/ui.h"
#include "platform/services/number_words.h"
#include "platform/services/parental_gate.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

TEST(NumberInWords, WritesFourDigitNumbersAsTheyAreSaid) {
    const std::pair<int, const char*> cases[] = {
        {4712, "four thousand, seven hundred and twelve"},
        {1000, "one thousand"},
        {1005, "one thousand and five"},
        {3040, "three thousand and forty"},
        {2100, "two thousand, one hundred"},
        {6019, "six thousand and nineteen"},
        {8888, "eight thousand, eight hundred and eighty-eight"},
        {9999, "nine thousand, nine hundred and ninety-nine"},
        {5170, "five thousand, one hundred and seventy"},
        {0, "zero"},
        {70, "seventy"},
        {10000, "10000"},
    };
    for (const auto& [number, words] : cases) EXPECT_EQ(number_in_words(number), words) << number;
}

struct GateWorld {
    explicit GateWorld(int width = 1920, int height = 1080) {
        tw.engine().set_screen_size(width, height);
        gate = &tw.engine().add_system(std::make_unique<ParentalGate>(true, 11));
        tw.add_objects_scene("empty", "[]");
        tw.load("empty");
    }
    void ask() {
        ParentalGate::ask(tw.engine(), [this] { ++answered; }, [this] { ++cancelled; });
    }
    void tap(const std::string& name) { tw.click_at(ui_screen_rect(tw.engine(), tw.get(name)).centre()); }
    void type(const std::string& digits) {
        for (char c : digits) tap(std::string("GateDigit") + c);
    }
    // Four digits that are not the answer.
    std::string wrong() const { return gate->number() == 9999 ? "1000" : std::to_string(gate->number() + 1); }
    bool keys_show() {
        const Object* key = tw.find("GateDigit5");
        return key && key->active();
    }

    TestWorld tw;
    ParentalGate* gate = nullptr;
    int answered = 0;
    int cancelled = 0;
};

TEST(ParentalGate, AsksForAFourDigitNumberInWordsAndPassesOnceItIsTypedOnTheKeys) {
    GateWorld w;
    w.ask();
    ASSERT_TRUE(w.gate->is_open());
    EXPECT_GE(w.gate->number(), 1000);
    EXPECT_LE(w.gate->number(), 9999);
    EXPECT_EQ(w.gate->task(), number_in_words(w.gate->number()));
    EXPECT_EQ(w.tw.get("ParentalGateTask").get_component<Text>()->text, w.gate->task());
    const std::string answer = w.gate->answer();
    w.type(answer.substr(0, 3));
    EXPECT_TRUE(w.gate->is_open()) << "three digits are not yet an answer";
    EXPECT_EQ(w.tw.get("GateBox2Digit").get_component<Text>()->text, answer.substr(2, 1));
    EXPECT_EQ(w.tw.get("GateBox3Digit").get_component<Text>()->text, "");
    w.type(answer.substr(3));
    EXPECT_FALSE(w.gate->is_open());
    EXPECT_EQ(w.answered, 1);
    EXPECT_EQ(w.cancelled, 0);
    EXPECT_EQ(w.gate->times_answered(), 1);
    EXPECT_EQ(w.tw.find("ParentalGate"), nullptr) << "the check's canvas is gone";
    // The next asking has a fresh task.
    w.ask();
    EXPECT_EQ(w.gate->tasks_shown(), 2);
    EXPECT_EQ(w.gate->entered(), "");
}

struct Closing {
    const char* name;
    std::function<void(GateWorld&)> act;
};
void PrintTo(const Closing& c, std::ostream* os) { *os << c.name; }

class ParentalGateClosing : public ::testing::TestWithParam<Closing> {};

TEST_P(ParentalGateClosing, ClosesWithoutTheAnswerAndRunsOnlyTheCancelledContinuationOnce) {
    GateWorld w;
    w.ask();
    GetParam().act(w);
    EXPECT_FALSE(w.gate->is_open());
    EXPECT_EQ(w.answered, 0);
    EXPECT_EQ(w.cancelled, 1);
    w.tw.frames(2);
    EXPECT_EQ(w.cancelled, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ParentalGateClosing,
    ::testing::Values(Closing{"WrongAnswer", [](GateWorld& w) { w.type(w.wrong()); }},
                      Closing{"CloseButton", [](GateWorld& w) { w.tap("GateClose"); }},
                      Closing{"TapOutsideThePanel", [](GateWorld& w) { w.tw.click_at({30, 540}); }},
                      Closing{"TapOutsideAfterTwoDigits",
                              [](GateWorld& w) {
                                  w.type(w.gate->answer().substr(0, 2));
                                  w.tw.click_at({1900, 1060});
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParentalGate, ATapOnThePanelBetweenTheKeysDoesNothing) {
    GateWorld w;
    w.ask();
    w.tw.click_at({300, 900});   // the panel's lower left corner, beside the keys
    w.tw.click_at({960, 480});   // an answer box
    EXPECT_TRUE(w.gate->is_open());
    EXPECT_EQ(w.gate->entered(), "");
    EXPECT_EQ(w.cancelled, 0);
}

TEST(ParentalGate, AnotherAskingTakesThePlaceOfTheWaitingOneAndKeepsTheTask) {
    GateWorld w;
    w.ask();
    const int number = w.gate->number();
    w.type(w.gate->answer().substr(0, 1));
    int second = 0;
    ParentalGate::ask(w.tw.engine(), [&second] { ++second; });
    EXPECT_EQ(w.cancelled, 1) << "the first asking is given up";
    EXPECT_EQ(w.gate->number(), number) << "asking again is no way to a fresh task";
    EXPECT_EQ(w.gate->entered().size(), 1u);
    w.type(w.gate->answer().substr(1));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(w.answered, 0);
}

TEST(ParentalGate, AContinuationMayAskAgain) {
    GateWorld w;
    int reopened = 0;
    ParentalGate::ask(w.tw.engine(), [] {}, [&] {
        ParentalGate::ask(w.tw.engine(), [&reopened] { ++reopened; });
    });
    w.tap("GateClose");
    ASSERT_TRUE(w.gate->is_open());
    ASSERT_TRUE(w.keys_show());
    w.type(w.gate->answer());
    EXPECT_EQ(reopened, 1);
}

TEST(ParentalGate, ThreeWrongAnswersInARowRestItForHalfAMinuteOfGameTime) {
    GateWorld w;
    // Two wrong answers, then a right one: the count starts again.
    for (int i = 0; i < 2; ++i) w.ask(), w.type(w.wrong());
    w.ask(), w.type(w.gate->answer());
    EXPECT_EQ(w.answered, 1);
    for (int i = 0; i < 3; ++i) {
        w.ask();
        ASSERT_TRUE(w.keys_show()) << "rested after " << i << " wrong answers";
        w.type(w.wrong());
    }
    EXPECT_TRUE(w.gate->resting(w.tw.engine()));
    // Asked while it rests, it opens showing the wait and no keys; digits do nothing.
    w.ask();
    ASSERT_TRUE(w.gate->is_open());
    EXPECT_FALSE(w.keys_show());
    EXPECT_EQ(w.gate->answer(), "");
    EXPECT_EQ(w.gate->number(), 0);
    w.gate->press_digit(w.tw.engine(), 1);
    EXPECT_EQ(w.gate->entered(), "");
    EXPECT_NE(w.tw.get("ParentalGateTask").get_component<Text>()->text.find("try again in 30 seconds"), std::string::npos);
    w.tw.seconds(20);
    EXPECT_NE(w.tw.get("ParentalGateTask").get_component<Text>()->text.find("try again in 10 seconds"), std::string::npos);
    EXPECT_FALSE(w.keys_show());
    w.tw.seconds(10.1);
    // Once the rest is over its task shows in the same panel.
    ASSERT_TRUE(w.keys_show());
    EXPECT_FALSE(w.gate->resting(w.tw.engine()));
    w.type(w.gate->answer());
    EXPECT_EQ(w.answered, 2);
    EXPECT_EQ(w.cancelled, 5);
}

// What a tap at each point of the screen does while the check is open, sampled every 8 pixels through
// the pointer's own hit test: a number key, closing (the close button, the backdrop), or nothing. A random
// tap sequence passes when its first four taps that do something are the answer's digits, so for the
// answer whose digits are the largest keys the chance is (largest key share / share that does something)^4.
double worst_chance_of_random_taps(int width, int height) {
    GateWorld w(width, height);
    w.ask();
    std::array<long long, 10> key{};
    long long closing = 0;
    const int step = 8;
    for (int y = step / 2; y < height; y += step)
        for (int x = step / 2; x < width; x += step) {
            const Button* b = UiClickSystem::button_at(w.tw.engine(), {static_cast<float>(x), static_cast<float>(y)});
            const auto* k = b ? b->object().get_component<ParentalGateKey>() : nullptr;
            if (k && k->digit >= 0) ++key[static_cast<std::size_t>(k->digit)];
            else if (k) ++closing;
            else EXPECT_EQ(b, nullptr) << "a button of the game is reachable at " << x << "," << y;
        }
    long long acting = closing, largest = 0;
    for (long long n : key) acting += n, largest = std::max(largest, n);
    EXPECT_GT(closing, 0);
    return std::pow(static_cast<double>(largest) / static_cast<double>(acting), 4);
}

TEST(ParentalGateChance, RandomTapsOverTheWholeScreenPassFarLessThanOnceInTenThousandOpenings) {
    // 1 in 10,000 is the promise; under 1 in 100,000 leaves a benchmark of 30,000 openings without a pass
    // (bench/parental_gate_bench.cpp measures it).
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{2160, 1080}}) {
        const double chance = worst_chance_of_random_taps(width, height);
        EXPECT_LT(chance, 1e-5) << width << "x" << height;
        std::cout << width << "x" << height << ": at most 1 in " << std::llround(1 / chance) << " openings\n";
    }
}

}  // namespace
}  // namespace bakery::testing
