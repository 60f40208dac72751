// The arrows that move a bake on ("NextButton" after the cut, "GoOnButton" after the cocoa) never sit on a
// kitchen shelf: in every bowl scene, at 5:4, 4:3, 16:9 and 2:1, with the camera where it stands when the
// arrow shows, each arrow's rectangle on the screen stays clear of every shelf picture as it is drawn (the
// picture fitted inside its sprite's box).

#include <gtest/gtest.h>

#include "content_engine.h"
#include "platform/render/art_library.h"
#include "platform/render/camera.h"
#include "platform/render/picture_painter.h"
#include "platform/render/sprite.h"
#include "effects/TweenMoveHelper.h"

namespace bakery::testing {
namespace {

const char* const kBowlScenes[] = {"Chocolate Cake", "PinkCake", "IceCreamCake", "CupCake"};
// Each arrow with where the camera stands when it shows: the go-on arrow at the bowl, the Next after the cut
// at the oven (the camera rig at the end of its move).
struct Arrow {
    const char* name;
    bool at_the_oven;
};
constexpr Arrow kArrows[] = {{"NextButton", true}, {"GoOnButton", false}};
constexpr const char* kShelfPicture = "kitchen/shelf";

// Where the sprite's picture is drawn on the screen (no turn: the shelves hang straight).
ScreenRect drawn_rect(const Camera& camera, const Object& o, const Sprite& sprite, float aspect) {
    const Vec3 scale = o.lossy_scale();
    const Vec2 drawn = fit_inside(aspect, {sprite.size.x, sprite.size.y});
    const Vec3 centre = o.position();
    const Vec3 a = camera.world_to_screen({centre.x - drawn.x * scale.x / 2, centre.y + drawn.y * scale.y / 2, 0});
    const Vec3 b = camera.world_to_screen({centre.x + drawn.x * scale.x / 2, centre.y - drawn.y * scale.y / 2, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST(NextButtons, NoArrowThatMovesABakeOnSitsOnAShelfAtAnyShape) {
    ArtLibrary art(std::filesystem::path(BAKERY_CONTENT_DIR) / "art");
    std::string error;
    const std::optional<float> shelf_aspect = art.aspect(kShelfPicture, error);
    ASSERT_TRUE(shelf_aspect) << error;
    int checked = 0;
    for (const char* scene : kBowlScenes) {
        for (const Shape& s : kFourShapes) {
            for (const Arrow& arrow_case : kArrows) {
                const bool at_the_oven = arrow_case.at_the_oven;
                SCOPED_TRACE(std::string(scene) + " on " + s.name + ", " + arrow_case.name);
                auto engine_owner = content_engine(scene, s);
                Engine& engine = *engine_owner;
                engine.frame();  // the screen fit has set the camera and the canvas
                Object* rig = engine.world().find("CameraRig");
                ASSERT_NE(rig, nullptr);
                if (at_the_oven) rig->set_position(rig->get_component<TweenMoveHelper>()->EndPoint);
                Camera* camera = Camera::main(engine);
                ASSERT_NE(camera, nullptr);

                std::vector<std::pair<std::string, ScreenRect>> shelves;
                engine.world().for_each_object([&](Object& o) {
                    auto* sprite = o.get_component<Sprite>();
                    if (o.active() && sprite && sprite->image == kShelfPicture)
                        shelves.emplace_back(o.path(), drawn_rect(*camera, o, *sprite, *shelf_aspect));
                });
                ASSERT_FALSE(shelves.empty());
                for (Object* o : engine.world().objects()) {
                    if (o->name() != arrow_case.name) continue;
                    o->set_active(true);
                    const ScreenRect arrow = ui_screen_rect(engine, *o);
                    ++checked;
                    for (const auto& [shelf, r] : shelves)
                        EXPECT_FALSE(meet(arrow, r)) << o->path() << " at (" << arrow.x << ", " << arrow.y << ", "
                                                     << arrow.w << " x " << arrow.h << ") sits on " << shelf;
                }
            }
        }
    }
    EXPECT_EQ(checked, 5 * 4) << "a Next in each bowl scene and the go-on arrow of the chocolate cake";
}

}  // namespace
}  // namespace bakery::testing
