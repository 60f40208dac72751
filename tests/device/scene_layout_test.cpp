// Every scene of the catalogue, fitted to a 5:4, a 4:3, a 16:10, a 16:9 and a 2:1 screen less the banner's band
// at its bottom (the view the game has): whatever a child can
// press or drag (an active 2D shape with a behaviour that takes the pointer) lies inside the framed view,
// in its middle 90% of the width and above its bottom 12%, and not under a button; every button is whole
// on the screen and above its bottom 12%. Checked once the scene has settled (its first seconds), so
// whatever is to come later waits inactive, or off its shape, until its turn. The topping trays, which come with
// the finished cream, are checked with the tray shown: the sweets as above, and the surfaces where toppings stay
// above the bottom 22% of the view (the banner's band and small hands rest below).

#include <gtest/gtest.h>

#include "content_engine.h"
#include "platform/ads/ad_system.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/input/ui_clicks.h"
#include "platform/physics/shape_2d.h"
#include "platform/render/camera.h"
#include "platform/render/ui.h"
#include "baking/decoration/ToppingTray.h"
#include "platform_systems.h"

namespace bakery::testing {
namespace {

struct Screen {
    const char* name;
    int width, height;
};
constexpr Screen kScreens[] = {{"5:4", 1250, 1000}, {"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1920, 1080}, {"2:1", 2000, 1000}};

// The seconds a scene runs before it is checked: the ingredients have come in, the start screen has not
// moved on yet.
constexpr double kSettle = 3.5;

std::string fmt(float v) {
    // The largest floats need more than 32 characters with two decimals; snprintf cuts them short
    // rather than writing past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// What is wrong with the scene's layout on this screen, one line each.
std::vector<std::string> layout_faults(Engine& engine) {
    std::vector<std::string> faults;
    Camera* camera = Camera::main(engine);
    // Without a camera there are no rectangles to measure against, so this one line is the whole
    // result.
    if (!camera) return {"no main camera"};
    // The two rectangles differ when the camera's aspect is forced: on a 2:1 screen the view stays
    // 16:9 and the screen shows more at the sides. The margins are taken from the view, while
    // being whole is judged by the screen.
    const Camera::WorldRect view = camera->view_rect();
    const Camera::WorldRect screen = camera->screen_rect();
    const float w = view.max.x - view.min.x, h = view.max.y - view.min.y;
    // World y grows upwards, so the bottom margin is added to the minimum. With a centred view
    // 12.8 wide and 7.2 high, left and right are -5.76 and 5.76 and bottom is -3.6 + 0.864 =
    // -2.736.
    const float left = view.min.x + 0.05f * w, right = view.max.x - 0.05f * w, bottom = view.min.y + 0.12f * h;
    const float sw = static_cast<float>(engine.screen_width()), sh = static_cast<float>(engine.screen_height());

    std::vector<std::pair<Object*, ScreenRect>> buttons;
    // A button that is disabled or not interactable is left out altogether: its own place is not
    // checked, and it does not count as covering a target.
    for (Object* o : ui_draw_order(engine))
        if (auto* b = o->get_component<Button>(); b && b->enabled() && b->interactable) buttons.emplace_back(o, ui_screen_rect(engine, *o));
    for (const auto& [o, r] : buttons) {
        if (r.x < 0 || r.y < 0 || r.x + r.w > sw || r.y + r.h > sh)
            faults.push_back("button \"" + o->path() + "\" is not whole on the screen");
        // Pixels count from the top, so the bottom 12% starts at 0.88 of the height, which is
        // 950.4 on a screen of 1080.
        if (r.y + r.h > 0.88f * sh) faults.push_back("button \"" + o->path() + "\" reaches into the bottom 12%");
    }

    engine.world().for_each_object([&](Object& o) {
        if (!o.active() || !takes_pointer(o)) return;
        // Each enabled shape is measured by itself, so an object with two shapes can add lines for
        // both.
        for (const auto& c : o.components()) {
            auto* shape = dynamic_cast<const Shape2D*>(c.get());
            if (!shape || !shape->enabled()) continue;
            Bounds2D b = shape->bounds();
            std::string where = "\"" + o.path() + "\" (centre " + fmt(b.centre.x) + ", " + fmt(b.centre.y) + ")";
            // The whole bounds must fit on the screen, but the margins and the button check below
            // use just the centre. A target may therefore reach into a margin or partly under a
            // button without a fault.
            if (b.min().x < screen.min.x || b.max().x > screen.max.x || b.min().y < screen.min.y || b.max().y > screen.max.y)
                faults.push_back(where + " is not whole on the screen (" + fmt(screen.min.x) + ".." + fmt(screen.max.x) +
                                 ", " + fmt(screen.min.y) + ".." + fmt(screen.max.y) + ")");
            if (b.centre.x < left || b.centre.x > right)
                faults.push_back(where + " is outside the middle 90% of the view's width (" + fmt(left) + ".." + fmt(right) + ")");
            // There is no margin at the top: the centre may go right up to the view's upper edge.
            if (b.centre.y < bottom || b.centre.y > view.max.y)
                faults.push_back(where + " is outside the view's height above its bottom 12% (" + fmt(bottom) + ".." +
                                 fmt(view.max.y) + ")");
            // The buttons' rectangles are in pixels, so the centre is converted before it is
            // compared with them.
            Vec3 p = camera->world_to_screen({b.centre.x, b.centre.y, 0});
            for (const auto& [button, r] : buttons)
                if (r.contains({p.x, p.y})) faults.push_back(where + " lies under the button \"" + button->path() + "\"");
        }
    });
    return faults;
}

TEST(SceneLayout, WhatAChildTouchesIsOnScreenAtEveryAspectInEveryScene) {
    std::vector<std::string> names;
    {
        Engine probe(EngineConfig{.scenes_dir = std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes"});
        names = probe.scenes().names();
    }
    ASSERT_GE(names.size(), 10u);
    int targets = 0;
    for (const std::string& scene : names) {
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(scene + " on " + s.name);
            EngineConfig config;
            config.scenes_dir = std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes";
            config.screen_width = s.width;
            config.screen_height = s.height;
            Engine engine(config);
            // As in the game: the banner's band at the bottom, the view above it.
            engine.set_bottom_band(AdSystem::kBannerBandShare);
            engine.add_system(std::make_unique<UiClickSystem>());
            install_world_systems(engine, false);
            ASSERT_TRUE(engine.start(scene));
            for (int i = 0; i < static_cast<int>(kSettle * 60) && engine.world().scene_name() == scene; ++i) engine.frame();
            ASSERT_EQ(engine.world().scene_name(), scene) << "the scene moved on before it settled";
            for (const std::string& fault : layout_faults(engine)) ADD_FAILURE() << fault;
            engine.world().for_each_object([&](Object& o) { targets += o.active() && takes_pointer(o); });
        }
    }
    EXPECT_GT(targets, 0) << "the check found something to check";
}

TEST(SceneLayout, TheToppingTrayAndWhereToppingsStayAreOnScreenAndAboveTheBannerAtEveryAspect) {
    int surfaces = 0;
    for (const char* scene : {"Decoration", "CupcakeDecoration", "IceCreamDecoration"}) {
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(std::string(scene) + " on " + s.name);
            EngineConfig config;
            config.scenes_dir = std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes";
            config.screen_width = s.width;
            config.screen_height = s.height;
            Engine engine(config);
            engine.add_system(std::make_unique<UiClickSystem>());
            install_world_systems(engine, false);
            ASSERT_TRUE(engine.start(scene));
            for (int i = 0; i < static_cast<int>(kSettle * 60); ++i) engine.frame();
            // As the finished cream leaves it: the tray shown, the bag gone.
            Object* tray = nullptr;
            engine.world().for_each_object([&](Object& o) {
                if (o.name() == "ToppingTray") tray = &o;
                if (o.name() == "CreamBagDrag" || o.name() == "CreamBagDragInside") o.set_active(false);
            });
            ASSERT_NE(tray, nullptr);
            tray->set_active(true);
            engine.frame();
            for (const std::string& fault : layout_faults(engine)) ADD_FAILURE() << fault;

            const Camera::WorldRect view = Camera::main(engine)->view_rect();
            // A topping's middle stays on its surface; its body reaches up to 0.3 below it.
            const float lowest = view.min.y + 0.22f * (view.max.y - view.min.y) + 0.3f;
            for (const Ref<Object>& surface : tray->get_component<ToppingTray>()->surfaces) {
                ASSERT_TRUE(surface);
                for (Shape2D* shape : surface->get_components<Shape2D>()) {
                    ++surfaces;
                    EXPECT_FALSE(shape->enabled()) << surface->path() << " takes no touch";
                    const Bounds2D b = shape->bounds();
                    EXPECT_GE(b.min().y, lowest) << surface->path() << " lets a topping reach into the bottom 22%";
                    EXPECT_GE(b.min().x, view.min.x) << surface->path();
                    EXPECT_LE(b.max().x, view.max.x) << surface->path();
                }
            }
        }
    }
    EXPECT_EQ(surfaces, 5 * 5) << "the cake, the ice-cream cake and three cupcakes at five shapes";
}

TEST(SceneLayout, TheCheckFindsATargetAtTheEdgeUnderAButtonOrLowAndAButtonOffTheScreen) {
    EngineConfig config;
    config.screen_width = 1920;
    config.screen_height = 1080;
    Engine engine(config);
    engine.add_system(std::make_unique<UiClickSystem>());
    install_world_systems(engine, false);
    // A 16:9 view of half-height 3 (x -5.33..5.33): the middle 90% is -4.8..4.8, the bottom 12% ends at -2.28.
    engine.scenes().add_text("s", R"({"format": 1, "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic_size": 3}]},
        {"name": "fine", "position": [4.5, -2], "components": [{"type": "BoxShape2D", "size": [0.5, 0.5]}, {"type": "back"}]},
        {"name": "edge", "position": [5.0, 0], "components": [{"type": "BoxShape2D", "size": [0.5, 0.5]}, {"type": "back"}]},
        {"name": "low", "position": [0, -2.5], "components": [{"type": "BoxShape2D", "size": [0.5, 0.5]}, {"type": "back"}]},
        {"name": "covered", "position": [-4.5, 2.6], "components": [{"type": "BoxShape2D", "size": [0.5, 0.5]}, {"type": "back"}]},
        {"name": "no taker", "position": [9, 9], "components": [{"type": "BoxShape2D", "size": [0.5, 0.5]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [
            {"name": "Corner", "components": [{"type": "UiRect", "anchor": [0, 0], "pivot": [0, 0], "offset": [0, 0], "size": [200, 200]},
                                              {"type": "UiImage"}, {"type": "Button"}]},
            {"name": "Off", "components": [{"type": "UiRect", "anchor": [1, 1], "pivot": [0.5, 0.5], "offset": [0, 0], "size": [200, 200]},
                                           {"type": "UiImage"}, {"type": "Button"}]}]}]})");
    ASSERT_TRUE(engine.start("s"));
    engine.frame();
    std::vector<std::string> faults = layout_faults(engine);
    // Looks for a part of a line, so the expectations below can leave out the limits printed at
    // the end.
    auto has = [&](const std::string& part) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("\"edge\" (centre 5.00, 0.00) is outside the middle 90% of the view's width"));
    EXPECT_TRUE(has("\"low\" (centre 0.00, -2.50) is outside the view's height above its bottom 12%"));
    // 1080 pixels for 6 units make 180 a unit, so the centre lands at x = 960 - 810 = 150 and y =
    // 540 - 468 = 72, within the corner button.
    EXPECT_TRUE(has("\"covered\" (centre -4.50, 2.60) lies under the button \"Canvas/Corner\""));
    // This button is centred on the bottom right corner of the canvas, so it breaks both button
    // rules and gives two lines.
    EXPECT_TRUE(has("button \"Canvas/Off\" is not whole on the screen"));
    EXPECT_TRUE(has("button \"Canvas/Off\" reaches into the bottom 12%"));
    EXPECT_FALSE(has("\"fine\""));
    EXPECT_FALSE(has("no taker"));
    // Three targets with one fault each and a button with two. The exact count also shows that
    // "edge" passes as whole on the screen: its right side is at 5.25, inside 5.33.
    EXPECT_EQ(faults.size(), 5u);
}

}  // namespace
}  // namespace bakery::testing
