#pragma once
// On a decoration's camera button, which shows once the cake is finished: counts the cake for the natural
// break of the selection screen (AdBreak), once per visit of the decoration. Leaving a finished decoration,
// with or without a kept picture, is what makes the next visit of the selection screen a break.

#include "platform/core/registry.h"

namespace bakery {

class FinishedCake : public Behaviour {
public:
    void on_enable() override;

    static void describe(ClassBuilder<FinishedCake>&) {}

private:
    bool counted_ = false;
};

}  // namespace bakery
