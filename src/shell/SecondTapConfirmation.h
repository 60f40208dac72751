#pragma once
// The bin's confirmation: the first tap opens the bin's lid and waits; a second tap within a few seconds
// throws the picture away. Waiting longer, or doing anything else, closes the lid again. A child's single
// tap therefore never deletes, and there are no words to read.

#include "shell/DeleteConfirmation.h"

namespace bakery {

class SecondTapConfirmation : public DeleteConfirmation {
public:
    static constexpr double kWaitSeconds = 4.0;

    void ask(Engine& engine, std::function<void()> confirmed) override;
    bool waiting(const Engine& engine) const override;
    void cancel() override { armed_ = false; }

private:
    bool armed_ = false;
    double armed_at_ = 0;
};

}  // namespace bakery
