#pragma once
// An engine on the real content, in process, at a screen shape: the scene checks of this folder load the
// game's scenes with the world's systems and the UI clicks, as the game does, and look at what they hold.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/input/ui_clicks.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/ui.h"
#include "platform_systems.h"

namespace bakery::testing {

struct Shape {
    const char* name;
    int width, height;
};
// The screen shapes a child's device has, from a 5:4 tablet to a 2:1 phone.
inline constexpr Shape kFourShapes[] = {{"5:4", 1250, 1000}, {"4:3", 1024, 768}, {"16:9", 1280, 720}, {"2:1", 1440, 720}};

inline bool meet(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// What a child can press or drag: an object with an enabled 2D shape and an enabled behaviour that takes the
// pointer.
inline bool takes_pointer(const Object& o) {
    bool shape = false, taker = false;
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<const Shape2D*>(c.get())) shape = true;
        if (c->class_info().takes_pointer) taker = true;
    }
    return shape && taker;
}

// The engine with `scene` started and its first frame run. `settings` (optional) must outlive it.
inline std::unique_ptr<Engine> content_engine(const std::string& scene, const Shape& shape = kFourShapes[2],
                                              Settings* settings = nullptr) {
    EngineConfig config;
    config.scenes_dir = std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes";
    config.screen_width = shape.width;
    config.screen_height = shape.height;
    auto engine = std::make_unique<Engine>(config);
    if (settings) engine->set_settings(settings);
    engine->add_system(std::make_unique<UiClickSystem>());
    install_world_systems(*engine, false);
    EXPECT_TRUE(engine->start(scene)) << scene;
    engine->frame();
    return engine;
}

}  // namespace bakery::testing
