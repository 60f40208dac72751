// The tasting friend in every bowl and decoration scene, at every screen shape: whole in the window, its
// lowest point above the bottom 22% (a banner may take the bottom 9%), clear of everything else a child
// presses or drags and of every button; in the decorations it tastes the cake, in the bowl scenes it rides
// the camera from station to station.

#include <gtest/gtest.h>

#include "content_engine.h"
#include "friend/TastingFriend.h"
#include "platform/core/registry.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/screen_bounds.h"

namespace bakery::testing {
namespace {

constexpr const char* kBowlScenes[] = {"Chocolate Cake", "PinkCake", "IceCreamCake", "CupCake"};
constexpr const char* kDecorations[] = {"Decoration", "CupcakeDecoration", "IceCreamDecoration"};

// The box round every active picture of the friend (its cushion too).
ScreenRect drawn(const Engine& engine, const Object& o) {
    ScreenRect all = screen_bounds(engine, o).value_or(ScreenRect{});
    bool any = screen_bounds(engine, o).has_value();
    for (const Object* child : o.children()) {
        if (!child->active()) continue;
        const ScreenRect r = drawn(engine, *child);
        if (r.w <= 0) continue;
        all = any ? united(all, r) : r;
        any = true;
    }
    return all;
}

bool inside(const Object& o, const Object& ancestor) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

std::string text(const ScreenRect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.w)) + " x " + std::to_string(static_cast<int>(r.h)) + ")";
}

// Where the friend is on this screen, and what it must keep clear of, once the scene has settled.
void check_place(const std::string& scene, const Shape& shape) {
    SCOPED_TRACE(scene + " at " + shape.name);
    auto engine = content_engine(scene, shape);
    for (int i = 0; i < 3 * 60; ++i) engine->frame();
    Object* bear = engine->world().find("TastingFriend");
    ASSERT_NE(bear, nullptr);
    ASSERT_NE(bear->get_component<TastingFriend>(), nullptr);
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    const ScreenRect me = drawn(*engine, *bear);
    EXPECT_GE(me.x, 0) << text(me);
    EXPECT_LE(me.x + me.w, w) << text(me);
    EXPECT_GE(me.y, 0) << text(me);
    const Object* body_part = engine->world().find("FriendBody");
    ASSERT_NE(body_part, nullptr);
    const ScreenRect body = screen_bounds(*engine, *body_part).value_or(ScreenRect{});
    EXPECT_LE(body.y + body.h, 0.78f * h) << "the friend's lowest point " << text(body);
    engine->world().for_each_object([&](Object& o) {
        if (!o.active() || inside(o, *bear)) return;
        if (takes_pointer(o))
            if (auto r = screen_bounds(*engine, o); r && meet(*r, me)) ADD_FAILURE() << "over \"" << o.path() << "\" " << text(*r);
        if (auto* b = o.get_component<Button>(); b && b->enabled())
            if (meet(ui_screen_rect(*engine, o), me)) ADD_FAILURE() << "under the button \"" << o.path() << "\"";
    });
}

TEST(FriendPlace, InEveryBowlSceneItRidesTheCameraClearOfTheFirstStation) {
    for (const char* scene : kBowlScenes)
        for (const Shape& shape : kFourShapes) {
            check_place(scene, shape);
            auto engine = content_engine(scene, shape);
            Object* bear = engine->world().find("TastingFriend");
            ASSERT_NE(bear, nullptr) << scene;
            ASSERT_NE(bear->parent(), nullptr) << scene;
            EXPECT_EQ(bear->parent()->name(), "Main Camera") << scene << ": it goes where the camera goes";
            EXPECT_FALSE(bear->get_component<TastingFriend>()->cake) << scene << ": nothing to taste yet";
        }
}

TEST(FriendPlace, InEveryDecorationItSitsBesideTheCakeItTastes) {
    for (const char* scene : kDecorations)
        for (const Shape& shape : kFourShapes) {
            check_place(scene, shape);
            auto engine = content_engine(scene, shape);
            Object* bear = engine->world().find("TastingFriend");
            ASSERT_NE(bear, nullptr) << scene;
            const auto* taster = bear->get_component<TastingFriend>();
            ASSERT_NE(taster, nullptr) << scene;
            ASSERT_TRUE(taster->cake) << scene;
            EXPECT_EQ(taster->cake->name(), "CakeForPicture") << scene;
        }
}

}  // namespace
}  // namespace bakery::testing
