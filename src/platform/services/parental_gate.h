#pragma once
// The grown-ups' check before anything takes the player out of the app (a store page, the privacy policy,
// a tap on an ad) or undoes a child's work. It shows a number from 1000 to 9999 written in words ("four
// thousand, seven hundred and twelve") over four empty boxes, and the grown-up types its four digits on
// big number keys: a task done in seconds, with no long press and no second finger. A child who cannot
// read it gets through only by chance, and the rules keep that chance far below 1 in 10,000 an opening
// (docs/reliability.md works it out from the layout):
//   - the answer is always four digits and is judged once the fourth is typed; a wrong one closes the check;
//   - a tap outside the panel closes it, as its close button does;
//   - after kWrongAnswersBeforeRest wrong answers in a row the check rests for kRestSeconds of game time:
//     asked meanwhile, it shows how long is left instead of its keys, and its task comes once the rest is over.
// A build setting switches it off ("parental_gate": false); then every asking passes at once.
//
// It is drawn as UI of the engine's own on a canvas above everything else (also above a full-screen ad)
// and works in paused frames too. Game code asks through ParentalGate::ask(engine, answered, cancelled).

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace bakery {

class Text;
class UiRect;

class ParentalGate : public EngineSystem {
public:
    static constexpr int kCanvasOrder = 20000;
    static constexpr std::size_t kAnswerLength = 4;
    static constexpr int kWrongAnswersBeforeRest = 3;
    static constexpr double kRestSeconds = 30.0;

    ParentalGate(bool enabled, std::uint32_t seed);

    // Runs `answered` once the grown-up has typed the number; at once when the check is off or the engine
    // has none. Runs `cancelled` (when given) if the check closes without the answer: a wrong answer, the
    // close button, a tap outside the panel, or another asking taking its place. Exactly one of the two runs,
    // once, after the check has closed (so either may ask again). Asking while the check is open keeps its
    // task and what was typed, and hands it the new pair.
    static void ask(Engine& engine, std::function<void()> answered, std::function<void()> cancelled = {});
    static ParentalGate* find(const Engine& engine) { return engine.system<ParentalGate>(); }

    bool enabled() const { return enabled_; }
    bool is_open() const { return open_; }
    // Whether the check is resting after wrong answers, and the game seconds left.
    bool resting(const Engine& engine) const { return rest_seconds_left(engine) > 0; }
    double rest_seconds_left(const Engine& engine) const;
    // The task on the screen: its number and the number in words; 0 and "" while none shows (closed, or
    // open and resting).
    int number() const { return number_; }
    const std::string& task() const { return task_; }
    // The digits that answer the task on the screen ("4712"), or "" while none shows: what a grown-up types.
    std::string answer() const;
    const std::string& entered() const { return entered_; }
    // Tasks are counted from 1 as they show; the last one answered (0 before any).
    int tasks_shown() const { return tasks_; }
    int times_answered() const { return answered_count_; }
    int last_task_answered() const { return last_task_answered_; }
    int wrong_answers_in_a_row() const { return wrong_in_a_row_; }

    // The buttons of the check.
    void press_digit(Engine& engine, int digit);
    void cancel(Engine& engine);

    void animate(Engine& engine) override { follow(engine); }
    void paused_frame(Engine& engine) override { follow(engine); }

private:
    void show_task();
    void follow(Engine& engine);
    void cover_the_screen(const Engine& engine);
    void build(Engine& engine);
    void close(Engine& engine, bool answered);
    void refresh(const Engine& engine);

    bool enabled_;
    std::mt19937 random_;
    bool open_ = false;
    std::function<void()> answered_;
    std::function<void()> cancelled_;
    int number_ = 0;
    std::string task_;
    std::string entered_;
    int tasks_ = 0;
    int answered_count_ = 0;
    int last_task_answered_ = 0;
    int wrong_in_a_row_ = 0;
    double rest_until_ = -1;  // game time
    int rest_shown_ = -1;     // the whole seconds last written on the panel
    Ref<Object> canvas_;
    Ref<UiRect> backdrop_;
    Ref<Object> keypad_;
    Ref<Object> boxes_;
    Ref<Object> hourglass_;
    Ref<Text> task_text_;
    std::vector<Ref<Text>> box_texts_;
};

// On the check's buttons: a number key (digit 0 to 9), the close button (kClose) or the dimmed backdrop
// around the panel (kOutside); either of the last two closes the check.
class ParentalGateKey : public Component {
public:
    static constexpr int kClose = -1;
    static constexpr int kOutside = -2;
    int digit = kClose;
    void Press();
    static void describe(ClassBuilder<ParentalGateKey>& c) {
        c.field("digit", &ParentalGateKey::digit);
        c.op("Press", &ParentalGateKey::Press);
        c.uses_pictures({kHourglass});  // the check's own picture, shown where its keys were while it rests
    }
    static constexpr const char* kHourglass = "icons/hourglass";
};

}  // namespace bakery
