#pragma once
// A confirmation by a second tap: the first tap asks and waits; a second tap within a few seconds confirms.
// Waiting longer, or doing anything else, drops the question. The bin's (the first tap opens its lid, the
// second throws the picture away) and the Home guard's in the middle of a cake: a child's single tap
// therefore never deletes, nor leaves, and there are no words to read.

#include "shell/DeleteConfirmation.h"

namespace bakery {

class SecondTapConfirmation : public DeleteConfirmation {
public:
    static constexpr double kWaitSeconds = 4.0;  // the bin's wait

    explicit SecondTapConfirmation(double wait_seconds = kWaitSeconds) : wait_seconds_(wait_seconds) {}

    void ask(Engine& engine, std::function<void()> confirmed) override;
    bool waiting(const Engine& engine) const override;
    void cancel() override { armed_ = false; }

private:
    double wait_seconds_;
    bool armed_ = false;
    double armed_at_ = 0;
};

}  // namespace bakery
