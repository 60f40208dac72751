// A finger through the real window loop lands where the same point of the window is in the game's pixels,
// also with the banner's band below the game's view (the band takes part of the window, not of the fraction
// a finger arrives as).
#include <SDL.h>

#include <gtest/gtest.h>

#include "app_options.h"
#include "platform/core/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "platform_systems.h"
#include "window_loop.h"

namespace bakery::testing {
namespace {

void push_finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(WindowLoopFingers, AFingerLandsAtItsPointOfTheWindowWithTheBannerBandBelow) {
    EngineConfig config;
    config.screen_width = 800;
    config.screen_height = 600;
    Engine engine(config);
    install_platform_systems(engine, false);
    AppOptions options;
    options.width = 800;
    options.height = 600;
    BuildSettings build = BuildSettings::load(std::filesystem::path(BAKERY_TEST_SOURCE_DIR) / ".." / "content" / "build-settings.json");
    Log log;
    AppServices services(build, log);
    std::unique_ptr<WindowLoop> window = WindowLoop::open(engine, options, services);
    ASSERT_TRUE(window);
    for (const float band : {0.0f, 0.09f}) {
        engine.set_bottom_band(band);
        ASSERT_EQ(engine.window_height(), 600);
        push_finger(SDL_FINGERDOWN, 0.25f, 0.75f);
        ASSERT_TRUE(window->pump());
        engine.input().begin_frame();  // what the frame's behaviours see
        EXPECT_FLOAT_EQ(engine.input().pointer_position().x, 200.0f) << "band " << band;
        EXPECT_FLOAT_EQ(engine.input().pointer_position().y, 450.0f) << "band " << band;
        push_finger(SDL_FINGERUP, 0.25f, 0.75f);
        ASSERT_TRUE(window->pump());
        engine.input().begin_frame();
    }
}

}  // namespace
}  // namespace bakery::testing
