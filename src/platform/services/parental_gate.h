#pragma once
// The grown-ups' check before anything takes the player out of the app (a store page, the privacy policy,
// a tap on an ad) or undoes a child's work. It asks for the sum of two numbers written as digits, answered
// on big number buttons: reading is needed, a child's random taps rarely pass, and no long press or second
// finger is ever asked for. Each asking shows a fresh task; a wrong answer brings another task; the close
// button gives up (nothing runs). A build setting switches it off ("parental_gate": false), then every
// asking passes at once.
//
// It is drawn as UI of the engine's own on a canvas above everything else (also above a full-screen ad)
// and works in paused frames too. Game code asks through ParentalGate::ask(engine, action).

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace bakery {

class Text;

class ParentalGate : public EngineSystem {
public:
    static constexpr int kCanvasOrder = 20000;

    ParentalGate(bool enabled, std::uint32_t seed);

    // Runs `passed` once the grown-up has answered; at once when the gate is off or the engine has none.
    // Asking while the gate is open replaces the waiting action with the new one (and a fresh task).
    static void ask(Engine& engine, std::function<void()> passed);
    static ParentalGate* find(const Engine& engine) { return engine.system<ParentalGate>(); }

    bool enabled() const { return enabled_; }
    bool is_open() const { return static_cast<bool>(passed_); }
    int first() const { return first_; }
    int second() const { return second_; }
    const std::string& entered() const { return entered_; }
    int tasks_shown() const { return tasks_; }

    // The buttons of the gate.
    void press_digit(Engine& engine, int digit);
    void cancel(Engine& engine);

private:
    void open(Engine& engine, std::function<void()> passed);
    void new_task();
    void build(Engine& engine);
    void close(Engine& engine);
    void refresh();

    bool enabled_;
    std::mt19937 random_;
    std::function<void()> passed_;
    int first_ = 0;
    int second_ = 0;
    int tasks_ = 0;
    std::string entered_;
    Ref<Object> canvas_;
    Ref<Text> question_;
    Ref<Text> answer_;
};

// On the gate's buttons: a number key (digit 0 to 9) or the close button (digit -1).
class ParentalGateKey : public Component {
public:
    int digit = -1;
    void Press();
    static void describe(ClassBuilder<ParentalGateKey>& c) {
        c.field("digit", &ParentalGateKey::digit);
        c.op("Press", &ParentalGateKey::Press);
    }
};

}  // namespace bakery
