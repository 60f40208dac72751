// The real bowl scene reloaded in the middle of the bake, with one colour changed in its file: the new
// colour shows, and the bake goes on from the same step (the ingredient count is not reset, no hook runs
// again), played by touch.

#include <gtest/gtest.h>

#include "authoring/live_content.h"
#include "baking/newItemComes.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "platform/services/app_services.h"
#include "platform/services/build_settings.h"
#include "platform/storage/settings.h"
#include "platform_systems.h"
#include "script_runner.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

const std::filesystem::path kContent = BAKERY_CONTENT_DIR;

// The game's engine as a headless run makes it, with the bowl scene read from a watched copy.
class GameWithLiveBowl {
public:
    GameWithLiveBowl()
        : build_(BuildSettings::load(kContent / "build-settings.json")),
          settings_(Settings::open_in_memory(engine_log())),
          services_(build_, engine_log()),
          engine_(config()),
          live_(engine_, folder_.path()),
          recorder_(engine_log()) {
        services_.set_data_folder(folder_.path() / "data");
        engine_.set_settings(settings_.get());
        engine_.set_services(&services_);
        install_platform_systems(engine_, true, kContent);
        install_ad_systems(engine_, build_);
        engine_.set_render_every_frame(false);  // headless: drawn only for a screenshot
        live_.scene("Chocolate Cake", read_file(kContent / "scenes" / "Chocolate Cake.json"));
    }
    ~GameWithLiveBowl() { ClassRegistry::global().reset_class_fields(); }

    // Plays script steps, a frame after each tick, until they are done.
    void play(const std::string& steps) {
        auto script = ScriptRunner::from_json(nlohmann::json::parse(steps), "test script", engine_);
        for (int frame = 0; frame < 100000; ++frame) {
            auto status = script->tick();
            if (status == ScriptRunner::Status::finished) return;
            ASSERT_NE(status, ScriptRunner::Status::failed) << script->failure();
            engine_.frame();
        }
        FAIL() << "the script did not finish";
    }

    Engine& engine() { return engine_; }
    LiveContent& live() { return live_; }
    LogRecorder& log() { return recorder_; }

private:
    static EngineConfig config() {
        EngineConfig c;
        c.scenes_dir = kContent / "scenes";
        return c;
    }
    TempFolder folder_;
    BuildSettings build_;
    std::unique_ptr<Settings> settings_;
    AppServices services_;
    Engine engine_;
    LiveContent live_;
    LogRecorder recorder_;
};

std::string drag_into_bowl(const std::string& item) {
    return R"({"drag": {"from": ")" + item + R"(", "to": [-15.25, -1.6], "seconds": 0.5}}, {"frames": 2})";
}

TEST(BowlReload, ABowlSceneReloadedMidBakeWithOneChangedColourGoesOnFromTheSameStep) {
    GameWithLiveBowl game;
    ASSERT_TRUE(game.engine().start("splash"));
    game.engine().frame();
    ASSERT_TRUE(game.engine().world().load_scene_now("Chocolate Cake"));
    game.play(R"([{"wait": 3.1}, )" + drag_into_bowl("BakingPowder") + ", " + drag_into_bowl("flour") + R"(, {"wait": 1.5}])");
    ASSERT_EQ(newItemComes::i, 2);
    Object* bowl = game.engine().world().find("Bowl");
    ASSERT_NE(bowl, nullptr);
    Sprite* bowl_front = bowl->get_component<Sprite>();
    const auto objects_before = game.engine().world().object_count();

    // The bowl's front turns pink in the file.
    std::string text = read_file(game.live().scene_file("Chocolate Cake"));
    const std::size_t at = text.find("\"#FFFFFF\"", text.find("\"image\": \"bowl/bowl_front\""));
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "\"#FFC0E0\"");
    write_file(game.live().scene_file("Chocolate Cake"), text);
    game.engine().frame();

    ASSERT_TRUE(game.log().contains("reloaded scene \"Chocolate Cake\" from Chocolate Cake.json"));
    EXPECT_EQ(game.engine().world().find("Bowl"), bowl);
    EXPECT_EQ(bowl->get_component<Sprite>(), bowl_front);
    EXPECT_NEAR(bowl_front->color.g, 0xC0 / 255.0f, 1e-3);
    EXPECT_EQ(newItemComes::i, 2) << "the count goes on";
    EXPECT_EQ(game.engine().world().object_count(), objects_before);
    EXPECT_EQ(game.engine().world().scene_name(), "Chocolate Cake");

    game.log().clear();
    game.play("[" + drag_into_bowl("sugar") + ", " + drag_into_bowl("milk") + ", " + drag_into_bowl("salt") + R"(, {"wait": 1.5}])");
    EXPECT_EQ(newItemComes::i, 5);
    EXPECT_TRUE(game.log().contains("Count value : 5"));
    ASSERT_NE(game.engine().world().find("butter"), nullptr) << "the next step came";
    ASSERT_NE(game.engine().world().find("Egg"), nullptr);
}

}  // namespace
}  // namespace bakery::testing
