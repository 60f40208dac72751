// Screenshots from the real binary on the real content: --screenshot and the script's screenshot step
// write the frame a window of that size shows; the demo writes one of each scene it visits.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <set>

#include "support/png_file.h"
#include "support/run_bakery.h"

namespace bakery::testing {
namespace {

const nlohmann::json* component(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

std::array<int, 3> rgb(const nlohmann::json& colour) {
    return {static_cast<int>(std::lround(colour[0].get<double>() * 255)),
            static_cast<int>(std::lround(colour[1].get<double>() * 255)),
            static_cast<int>(std::lround(colour[2].get<double>() * 255))};
}

bool close(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 8) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// The Play button's rectangle on a 1280×720 screen laid out from 1920×1080, from its state.
struct Rect {
    float x, y, w, h;
};
Rect play_button_rect(const BakeryRun& run) {
    const nlohmann::json* play = run.object("Canvas/PlayButton");
    if (!play) {
        ADD_FAILURE() << "no Canvas/PlayButton in the state dump";
        return {};
    }
    const auto& f = (*component(*play, "UiRect"))["fields"];
    const float k = 1280.0f / 1920.0f;  // both sides scale alike on 16:9
    const float sx = (*play)["scale"][0].get<float>(), sy = (*play)["scale"][1].get<float>();
    const float w = f["size"][0].get<float>() * k * sx, h = f["size"][1].get<float>() * k * sy;
    const float ax = f["anchor"][0].get<float>() * 1280 + f["offset"][0].get<float>() * k;
    const float ay = f["anchor"][1].get<float>() * 720 + f["offset"][1].get<float>() * k;
    return {ax - f["pivot"][0].get<float>() * w, ay - f["pivot"][1].get<float>() * h, w, h};
}

TEST(RenderScenario, ScreenshotOptionWritesTheFrameOfTheMenu) {
    // The consent panel was closed on an earlier launch, so the menu shows itself.
    auto run = run_bakery({"--seconds", "5", "--screenshot", "5", "menu.png", "--screenshot", "0", "shots/start.png"},
                          R"([{"set_int": {"key": "privacy", "value": 1}}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    Png menu = read_png(run.data_dir / "menu.png");
    Png start = read_png(run.data_dir / "shots" / "start.png");
    ASSERT_EQ(menu.width, 1280);
    ASSERT_EQ(menu.height, 720);
    ASSERT_EQ(start.width, 1280);
    // The Play button shows its own colour, left of its label, where its rectangle is.
    Rect r = play_button_rect(run);
    const nlohmann::json* image = component(*run.object("Canvas/PlayButton"), "UiImage");
    ASSERT_NE(image, nullptr);
    auto expected = rgb((*image)["fields"]["color"]);
    auto seen = menu.at(static_cast<int>(r.x + r.w * 0.1f), static_cast<int>(r.y + r.h / 2));
    EXPECT_TRUE(close(seen, expected)) << seen[0] << "," << seen[1] << "," << seen[2];
    // The start screen is another picture.
    EXPECT_NE(menu.rgba, start.rgba);
}

TEST(RenderScenario, ScriptScreenshotStepsCatchEachMoment) {
    auto run = run_bakery({"--width", "1024", "--height", "768"},
                          R"([{"wait": 4.2}, {"click": "ConsentOkButton"}, {"screenshot": "menu.png"}, {"click": "PlayButton"},
                              {"expect_scene": "Selection"}, {"frames": 2}, {"screenshot": "selection.png"}])");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    Png menu = read_png(run.data_dir / "menu.png");
    Png selection = read_png(run.data_dir / "selection.png");
    EXPECT_EQ(menu.width, 1024);
    EXPECT_EQ(menu.height, 768);
    EXPECT_EQ(selection.width, 1024);
    EXPECT_NE(menu.rgba, selection.rgba);
}

TEST(RenderScenario, AShotThatCannotBeWrittenFailsTheRun) {
    auto data = test_folder();
    std::ofstream(data / "file") << "x";
    auto run = run_bakery({"--frames", "2", "--data-dir", data.string(), "--screenshot", "0", "file/shot.png"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find("bakery: screenshot failed: cannot make the folder"), std::string::npos) << run.err;
}

TEST(RenderScenario, DemoShootsEverySceneItVisits) {
    auto run = run_bakery({"--demo"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    std::set<std::string> shots;
    for (const auto& entry : std::filesystem::directory_iterator(run.data_dir))
        if (entry.path().extension() == ".png") shots.insert(entry.path().filename().string());
    // Every scene of the catalogue, each reached by touch.
    std::size_t expected = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BAKERY_CONTENT_DIR) / "scenes")) {
        std::string scene = entry.path().stem().string();
        if (entry.path().extension() != ".json") continue;
        ++expected;
        std::string name = "demo " + scene + ".png";
        ASSERT_TRUE(shots.count(name)) << "no " << name;
        Png png = read_png(run.data_dir / name);
        EXPECT_EQ(png.width, 1280);
        EXPECT_EQ(png.height, 720);
    }
    EXPECT_EQ(shots.size(), expected);
    // Each is a picture of its own scene.
    EXPECT_NE(read_png(run.data_dir / "demo MainMenu.png").rgba, read_png(run.data_dir / "demo Selection.png").rgba);
    // A whole cake baked and kept as a child does it: no step calls an operation, writes a setting or loads a
    // scene (a button leads to every scene).
    EXPECT_TRUE(run.logged("[log] Kept the cake as cake_1")) << run.out.substr(0, 4000);
    EXPECT_TRUE(std::filesystem::exists(run.data_dir / "kept_cakes" / "cake_1.png"));
    EXPECT_EQ(run.out.find("[exception]"), std::string::npos);
    std::ifstream script(std::filesystem::path(BAKERY_CONTENT_DIR) / "scripts" / "demo.json");
    for (const auto& step : nlohmann::json::parse(script))
        for (const char* kind : {"call", "set_int", "set_text", "load_scene"})
            EXPECT_FALSE(step.contains(kind)) << step.dump();
}

}  // namespace
}  // namespace bakery::testing
