#pragma once
// The bin's confirmation when the game has the grown-ups' check: the bin opens the check (a number in
// words, typed on big number keys) and the picture goes only once it is answered; a wrong answer, the close
// button or a tap outside the check keeps it. Where the check is switched off in the build settings (or the game has none) a single tap must still
// never delete, so the confirming second tap takes its place.

#include "shell/SecondTapConfirmation.h"

namespace bakery {

class ParentalGateConfirmation : public DeleteConfirmation {
public:
    void ask(Engine& engine, std::function<void()> confirmed) override;
    bool waiting(const Engine& engine) const override;
    void cancel() override { second_tap_.cancel(); }

private:
    static bool gate_on(const Engine& engine);

    SecondTapConfirmation second_tap_;
};

}  // namespace bakery
