// A hint that goes once what it leads to shows: it stays while its `shown` object is inactive, goes in the
// frame that object is active, and does not come back when that object goes again.

#include <gtest/gtest.h>

#include "effects/effects_world.h"

namespace bakery::testing {
namespace {

using HideWhenShownTest = EffectsTest;

TEST_F(HideWhenShownTest, TheHintStaysUntilTheNextThingShowsThenGoesForGood) {
    load_objects(R"([{"name": "Next", "id": "next", "active": false},
                     {"name": "Hint", "components": [{"type": "HideWhenShown", "shown": {"ref": "next"}}]}])");
    Object& hint = w.get("Hint");
    w.frames(30);
    EXPECT_TRUE(hint.active()) << "nothing shown yet";

    Object* next = nullptr;
    w.world().for_each_object([&](Object& o) { if (o.name() == "Next") next = &o; });
    ASSERT_NE(next, nullptr);
    next->set_active(true);
    w.frames(1);
    EXPECT_FALSE(hint.active());

    next->set_active(false);
    w.frames(10);
    EXPECT_FALSE(hint.active()) << "a hint that went stays gone";
}

TEST_F(HideWhenShownTest, WithoutAnythingToWaitForTheHintStays) {
    load_objects(R"([{"name": "Hint", "components": [{"type": "HideWhenShown", "shown": null}]}])");
    w.frames(10);
    EXPECT_TRUE(w.get("Hint").active());
}

}  // namespace
}  // namespace bakery::testing
