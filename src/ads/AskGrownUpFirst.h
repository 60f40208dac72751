#pragma once
// A video that unlocks a tool plays only after the grown-ups' check: the offer's "yes" button calls `Ask`,
// which opens the check, and a right answer sends `operation` to `target` (the operation that plays the
// video). A wrong answer or the check's close button plays nothing. Where the build switches the check off,
// the operation runs at once.

#include <string>

#include "platform/core/registry.h"

namespace bakery {

class AskGrownUpFirst : public Behaviour {
public:
    Ref<Object> target;
    std::string operation;

    void Ask();

    static void describe(ClassBuilder<AskGrownUpFirst>& c) {
        c.field("target", &AskGrownUpFirst::target);
        c.field("operation", &AskGrownUpFirst::operation);
        c.op("Ask", &AskGrownUpFirst::Ask);
    }
};

}  // namespace bakery
