// The engine's random source, and the sprite toolkit's sprite and button.

#include <gtest/gtest.h>

#include <set>

#include "platform/render/toolkit_sprite.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

TEST(RandomTest, TheFixedClockDrawsTheSameNumbersEveryRunAndCoversTheRange) {
    // Each world has to own its random source. With one source shared between them, the paired
    // draws below would take successive numbers and differ.
    TestWorld a, b;
    auto& pa = a.world().create_object("a").add_component<Probe>();
    auto& pb = b.world().create_object("b").add_component<Probe>();
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        int x = pa.random_int(1, 3);
        // Both Probes must draw the same kinds of number in the same order, because every draw
        // moves its source on. An extra draw on one side would shift all later pairs.
        EXPECT_EQ(x, pb.random_int(1, 3));
        seen.insert(x);
        float f = pa.random_number(0.0f, 1.0f);
        EXPECT_EQ(f, pb.random_number(0.0f, 1.0f));
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    // Both ends of the integer range can be drawn, while the float range above leaves out its
    // upper end.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(pa.random_int(5, 5), 5);
}

TEST(ToolkitTest, TheToolkitSpriteIsASpriteAndItsButtonRunsItsBindingsWhenPressed) {
    TestWorld w;
    w.add_objects_scene("s", R"([
        {"id": "logic", "name": "logic", "components": [{"type": "Probe"}]},
        {"name": "btnOven", "components": [{"type": "ToolkitSprite", "color": "#FF7043", "order": 3},
            {"type": "ToolkitButton", "enabled": false, "on_click": [{"target": "logic", "operation": "Count", "arg": 1}]}]}])");
    ASSERT_TRUE(w.load("s"));
    w.frames(1);
    Object& oven = w.get("btnOven");
    // Asking for the base class finds the derived component, so code written for Sprite also works
    // with the toolkit's.
    auto* sprite = oven.get_component<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->type_name(), "ToolkitSprite");
    EXPECT_EQ(sprite->order, 3);
    EXPECT_FLOAT_EQ(oven.get_component<ToolkitSprite>()->tint().r, 1.0f);
    auto* button = oven.get_component<ToolkitButton>();
    EXPECT_FALSE(button->receives_events());  // disabled: the pointer system passes it by
    button->set_enabled(true);
    w.frames(1);
    EXPECT_TRUE(button->receives_events());
    // Pressing directly leaves out the pointer system; the binding then sends Count with 1 to
    // "logic".
    button->on_press();
    EXPECT_EQ(w.get("logic").get_component<Probe>()->calls, 1);
}

}  // namespace
}  // namespace bakery::testing
