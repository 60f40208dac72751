// Nothing pressable in the middle of a cake leaves it. In every bowl and decoration scene each button
// binding (UI and toolkit buttons, active or still waiting) and each press that a behaviour takes on a 2D
// shape is tried once on a freshly loaded scene: the scene must still be there a frame later, unless the
// press is the cake's way on (the Next button to the decoration). The Home buttons only ask: their
// scene-leaving operations sit behind a HomeGuard.

#include <map>

#include <gtest/gtest.h>

#include "content_engine.h"
#include "platform/core/registry.h"
#include "platform/render/toolkit_sprite.h"
#include "shell/HomeGuard.h"

namespace bakery::testing {
namespace {

const char* const kCakeScenes[] = {"Chocolate Cake", "PinkCake",          "IceCreamCake",      "CupCake",
                                   "Decoration",     "CupcakeDecoration", "IceCreamDecoration"};

// The operations that take a cake on to its next scene.
bool way_on(const std::string& operation) {
    return operation == "toDecoration" || operation == "toCupCakeDecoration" || operation == "IceCreamDecoration";
}

// One thing a child can press: a binding of a button, or (binding -1) a component's own press.
struct Press {
    std::string path;
    int occurrence;  // among the objects of that path, in creation order
    std::size_t component;
    int binding;
    std::string operation;  // of the binding
    std::string what;       // for the failure message
};

const std::vector<ClickBinding>* bindings_of(const Component& c) {
    if (auto* b = dynamic_cast<const Button*>(&c)) return &b->on_click;
    if (auto* t = dynamic_cast<const ToolkitButton*>(&c)) return &t->on_click;
    return nullptr;
}

std::vector<Press> presses_of(Engine& engine) {
    std::vector<Press> presses;
    std::map<std::string, int> seen;
    for (Object* o : engine.world().objects()) {
        if (o->kept()) continue;
        const int occurrence = seen[o->path()]++;
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            const Component& c = *o->components()[i];
            if (const auto* bindings = bindings_of(c)) {
                for (std::size_t b = 0; b < bindings->size(); ++b)
                    presses.push_back({o->path(), occurrence, i, static_cast<int>(b), (*bindings)[b].operation,
                                       c.type_name() + " on \"" + o->path() + "\" calling " + (*bindings)[b].operation});
            } else if (c.class_info().takes_pointer) {
                presses.push_back({o->path(), occurrence, i, -1, "", "a press on " + c.type_name() + " of \"" + o->path() + "\""});
            }
        }
    }
    return presses;
}

Object* find_object(Engine& engine, const Press& p) {
    int n = p.occurrence;
    for (Object* o : engine.world().objects())
        if (!o->kept() && o->path() == p.path && n-- == 0) return o;
    return nullptr;
}

void activate_with_ancestors(Object* o) {
    for (; o; o = o->parent()) o->set_active(true);
}

// Tries the press on a fresh copy of the scene; returns the scene shown two frames later.
std::string scene_after(Engine& engine, const std::string& scene, const Press& p) {
    engine.world().request_scene_load(scene);
    engine.frame();
    Object* o = find_object(engine, p);
    if (!o) return "(no object " + p.path + ")";
    activate_with_ancestors(o);
    Component& c = *o->components()[p.component];
    if (p.binding >= 0) {
        const ClickBinding binding = (*bindings_of(c))[static_cast<std::size_t>(p.binding)];
        if (binding.target) activate_with_ancestors(binding.target.get());
        engine.frame();  // what was woken is set up
        if (Object* target = binding.target.get()) engine.world().send_message(*target, binding.operation, binding.arg);
    } else {
        engine.frame();
        engine.world().guard(c, "on_press", [&c] { c.on_press(); });
    }
    engine.frame();
    engine.frame();
    return engine.world().scene_name();
}

TEST(CakeExits, NoPressInTheMiddleOfACakeLeavesItButTheWayOn) {
    int tried = 0, ways_on = 0;
    for (const std::string scene : kCakeScenes) {
        SCOPED_TRACE(scene);
        auto engine = content_engine(scene);
        const std::vector<Press> presses = presses_of(*engine);
        for (const Press& p : presses) {
            const std::string after = scene_after(*engine, scene, p);
            ++tried;
            if (p.binding >= 0 && way_on(p.operation)) {
                ++ways_on;
                EXPECT_NE(after, scene) << p.what << " is the way on and goes there";
            } else {
                EXPECT_EQ(after, scene) << p.what << " leaves the cake";
            }
        }
    }
    EXPECT_GT(tried, 200) << "the check found the presses to try";
    EXPECT_EQ(ways_on, 4) << "one Next to the decoration in each bowl scene";
}

TEST(CakeExits, EveryHomeButtonOfACakeAsksThroughAGuardWithARingOnTheButton) {
    for (const std::string scene : kCakeScenes) {
        SCOPED_TRACE(scene);
        auto engine = content_engine(scene);
        int guards = 0;
        for (Object* o : engine->world().objects()) {
            auto* guard = o->get_component<HomeGuard>();
            if (!guard) continue;
            ++guards;
            ASSERT_TRUE(guard->question) << o->path() << ": no picture to ask with";
            EXPECT_FALSE(guard->question->active_self()) << o->path() << ": the picture waits for the first tap";
            ASSERT_EQ(guard->on_confirm.size(), 1u) << o->path();
            const std::string op = guard->on_confirm[0].operation;
            EXPECT_TRUE(op == "Home" || op == "HomeScreen") << o->path() << " confirms " << op;
            // The button asks the guard; its ring is drawn just under the button (so the button still takes
            // the tap) and takes no tap of its own, so nothing but the button can be the confirming tap.
            auto* button = o->get_component<Button>();
            ASSERT_NE(button, nullptr) << o->path();
            ASSERT_EQ(button->on_click.size(), 1u) << o->path();
            EXPECT_EQ(button->on_click[0].target.get(), o) << o->path();
            EXPECT_EQ(button->on_click[0].operation, "Ask") << o->path();
            guard->question->set_active(true);
            const std::vector<Object*> order = ui_draw_order(*engine);
            const auto drawn = [&](Object* x) { return std::find(order.begin(), order.end(), x) - order.begin(); };
            EXPECT_EQ(drawn(guard->question.get()) + 1, drawn(o)) << guard->question->path() << ": just under its button";
            guard->question->set_active(false);
            EXPECT_EQ(guard->question->get_component<Button>(), nullptr) << guard->question->path();
        }
        EXPECT_EQ(guards, 2) << "Home (the cake choice) and HomeScreen (the menu)";
    }
}

}  // namespace
}  // namespace bakery::testing
