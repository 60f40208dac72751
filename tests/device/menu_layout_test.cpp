// The choosing screens keep their buttons apart: on "Selection" (the four cake cards, the back button and the
// practice places) and "MainMenu", at 5:4, 4:3, 16:9 and 2:1, no two things a child presses meet on the
// screen, neither two buttons nor a button and a 2D shape that takes the pointer.

#include <gtest/gtest.h>

#include "content_engine.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/camera.h"
#include "platform/storage/settings.h"

namespace bakery::testing {
namespace {

// What a child can press, with its rectangle on the screen.
std::vector<std::pair<std::string, ScreenRect>> pressables(Engine& engine) {
    std::vector<std::pair<std::string, ScreenRect>> out;
    for (Object* o : ui_draw_order(engine))
        if (auto* b = o->get_component<Button>(); b && b->enabled() && b->interactable)
            out.emplace_back("button " + o->path(), ui_screen_rect(engine, *o));
    Camera* camera = Camera::main(engine);
    engine.world().for_each_object([&](Object& o) {
        if (!o.active()) return;
        bool taker = false;
        for (const auto& c : o.components()) taker = taker || (c->enabled() && c->class_info().takes_pointer);
        if (!taker) return;
        for (const auto& c : o.components()) {
            auto* shape = dynamic_cast<const Shape2D*>(c.get());
            if (!shape || !shape->enabled()) continue;
            const Bounds2D b = shape->bounds();
            const Vec3 top_left = camera->world_to_screen({b.min().x, b.max().y, 0});
            const Vec3 bottom_right = camera->world_to_screen({b.max().x, b.min().y, 0});
            out.emplace_back("shape " + o.path(),
                             ScreenRect{top_left.x, top_left.y, bottom_right.x - top_left.x, bottom_right.y - top_left.y});
        }
    });
    return out;
}

TEST(MenuLayout, WhatAChildPressesOnTheChoosingScreensNeverOverlaps) {
    for (const char* scene : {"Selection", "MainMenu"}) {
        for (const Shape& s : kFourShapes) {
            SCOPED_TRACE(std::string(scene) + " on " + s.name);
            // The consent panel was closed once (it covers the whole menu the first time).
            Log log;
            auto settings = Settings::open_in_memory(log);
            settings->set_int("privacy", 1);
            auto engine = content_engine(scene, s, settings.get());
            engine->frame();
            const auto all = pressables(*engine);
            ASSERT_GE(all.size(), 5u);
            for (std::size_t i = 0; i < all.size(); ++i)
                for (std::size_t j = i + 1; j < all.size(); ++j)
                    EXPECT_FALSE(meet(all[i].second, all[j].second)) << all[i].first << " meets " << all[j].first;
        }
    }
}

}  // namespace
}  // namespace bakery::testing
