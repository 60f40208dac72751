// The kept cakes: a picture of the cake only, kept in the data folder, listed after a restart with damaged
// files left out (one warning each), and the gallery screen that flips through them and throws one away
// only once a grown-up has answered the check (or, with the check switched off, after the bin's second tap).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/render/ui.h"
#include "platform/services/parental_gate.h"
#include "platform/storage/settings.h"
#include "shell/CakeGallery.h"
#include "shell/GalleryScreen.h"
#include "shell/KeepCakeButton.h"
#include "support/returns_in_child.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// A red square (the cake) and a blue one (a button in the world, not part of the cake).
constexpr const char* kRed = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
constexpr const char* kBlue = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#0000ff"/></svg>)";

constexpr const char* kCameraAndCake = R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic_size": 4.5, "background": "#808080"}]},
    {"id": "cake", "name": "CakeForPicture", "children": [
        {"name": "Sponge", "position": [-2, 0, 0], "components": [{"type": "Sprite", "image": "red", "size": [2, 2]}]}]},
    {"name": "WorldButton", "position": [3, 0, 0], "components": [{"type": "Sprite", "image": "blue", "size": [1, 1]}]},
    {"id": "keep", "name": "Keep", "components": [{"type": "KeepCakeButton", "cake": {"ref": "cake"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "reference_resolution": [1280, 720]}],
     "children": [{"name": "UiButtonOverTheCake", "components": [{"type": "UiRect", "anchor": [0.375, 0.5], "size": [40, 40]},
                                                                {"type": "UiImage", "color": "#0000FF", "shape": "rectangle"}]}]})";

constexpr const char* kGalleryScreen = R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic_size": 4.5, "background": "#808080"}]},
    {"id": "gallery", "name": "Gallery", "components": [{"type": "GalleryScreen", "picture": {"ref": "picture"},
        "emptyFrame": {"ref": "empty"}, "bin": {"ref": "bin"}, "previous": {"ref": "previous"}, "next": {"ref": "next"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "reference_resolution": [1280, 720]}],
     "children": [
        {"id": "picture", "name": "Picture", "components": [{"type": "UiRect", "size": [400, 400]}, {"type": "UiImage", "image": ""}]},
        {"id": "empty", "name": "Empty", "components": [{"type": "UiRect", "size": [100, 100]}, {"type": "UiImage"}]},
        {"id": "bin", "name": "Bin", "components": [{"type": "UiRect", "anchor": [1, 0], "offset": [-80, 80]},
                                                     {"type": "UiImage", "icon": "icons/bin"}]},
        {"id": "previous", "name": "Previous", "components": [{"type": "UiRect", "anchor": [0, 0.5], "offset": [80, 0]}, {"type": "UiImage"}]},
        {"id": "next", "name": "Next", "components": [{"type": "UiRect", "anchor": [1, 0.5], "offset": [-80, 0]}, {"type": "UiImage"}]}]})";

// A world that draws offscreen, with a gallery and stored settings; its folders go with it.
class KeptCakes : public ::testing::Test {
protected:
    KeptCakes() {
        std::filesystem::create_directories(art_);
        std::ofstream(art_ / "red.svg") << kRed;
        std::ofstream(art_ / "blue.svg") << kBlue;
        settings_ = Settings::open_in_memory(world.engine().log());
        world.engine().set_settings(settings_.get());
        RenderSettings r;
        r.art_folder = art_;
        world.engine().add_system(std::make_unique<RenderSystem>(r));
        world.engine().set_render_every_frame(false);
        gallery_ = &world.engine().add_system(std::make_unique<CakeGallery>(root_ / "kept"));
    }
    ~KeptCakes() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void scene(const std::string& objects) {
        world.add_objects_scene("Test", "[" + objects + "]");
        ASSERT_TRUE(world.load("Test"));
        world.frames(1);
    }
    std::string keep() {
        std::string error;
        std::string name = gallery_->keep(world.engine(), world.get("CakeForPicture"), error);
        EXPECT_FALSE(name.empty()) << error;
        return name;
    }
    std::filesystem::path file(const std::string& name) const { return root_ / "kept" / (name + ".png"); }
    GalleryScreen& screen() { return *world.get("Gallery").get_component<GalleryScreen>(); }
    std::string shown() { return screen().shown_index() < 0 ? "" : screen().shown_list()[static_cast<std::size_t>(screen().shown_index())]; }
    std::size_t warnings() {
        std::size_t n = 0;
        for (const auto& line : world.log().lines()) n += line.level == LogLevel::warning;
        return n;
    }

    // This process's own: a folder named after the test alone was shared by every run of the test at
    // once (the two builds' test runs side by side), which threw away or added each other's cakes.
    const std::filesystem::path root_ = test_folder();
    const std::filesystem::path art_ = root_ / "art";
    TestWorld world;
    std::unique_ptr<Settings> settings_;
    CakeGallery* gallery_ = nullptr;
};

TEST_F(KeptCakes, ThePictureShowsTheCakeOnlyCroppedToIt) {
    scene(kCameraAndCake);
    world.world().send_message(world.get("Keep"), "KeepCake");
    ASSERT_TRUE(world.log().contains("Kept the cake as cake_1"));
    {
        const UniqueFd picture(::open(file("cake_1").c_str(), O_RDONLY));
        ASSERT_TRUE(CakeGallery::whole_png(picture.get()));
    }

    SDL_Surface* loaded = IMG_Load(file("cake_1").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // 720 pixels show 9 units: the 2-unit cake is 160 pixels, with a margin of 6% on each side.
    EXPECT_NEAR(s->w, 180, 3);
    EXPECT_NEAR(s->h, 180, 3);
    int red = 0, blue = 0;
    const auto* px = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = px + y * s->pitch + x * 4;
            red += p[0] > 200 && p[1] < 60 && p[2] < 60;
            blue += p[2] > 200 && p[0] < 60;
        }
    SDL_FreeSurface(s);
    EXPECT_GT(red, 150 * 150);
    EXPECT_EQ(blue, 0) << "neither the world button beside the cake nor the UI over it is in the picture";
}

TEST_F(KeptCakes, PicturesSurviveARestartAndANumberIsNeverUsedTwice) {
    scene(kCameraAndCake);
    EXPECT_EQ(keep(), "cake_1");
    EXPECT_EQ(keep(), "cake_2");
    EXPECT_TRUE(gallery_->remove(world.engine(), "cake_2"));
    EXPECT_FALSE(gallery_->remove(world.engine(), "cake_2"));
    EXPECT_FALSE(gallery_->remove(world.engine(), "../art/red")) << "only the gallery's own names reach the folder";
    EXPECT_TRUE(std::filesystem::exists(art_ / "red.svg"));

    CakeGallery after_restart(root_ / "kept");
    EXPECT_EQ(after_restart.pictures(world.engine()), std::vector<std::string>{"cake_1"});
    EXPECT_EQ(keep(), "cake_3") << "the number of a thrown-away picture is not given again";
    EXPECT_EQ(after_restart.pictures(world.engine()), (std::vector<std::string>{"cake_1", "cake_3"}));
}

TEST_F(KeptCakes, DamagedFilesAreLeftOutWithOneWarningEach) {
    scene(kCameraAndCake);
    keep();
    std::ifstream in(file("cake_1"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signature and header, the end chunk, and between them bytes of no picture.
    const std::string garbage_body = whole.substr(0, 33) + std::string(whole.size() - 45, 'x') + whole.substr(whole.size() - 12);
    const std::pair<const char*, std::string> damaged[] = {
        {"cake_2", whole.substr(0, whole.size() / 2)},  // cut short
        {"cake_3", "not a picture at all"},
        {"cake_4", ""},
        {"cake_5", whole.substr(8)},  // no signature
        {"cake_7", garbage_body},
    };
    for (const auto& [name, bytes] : damaged) std::ofstream(file(name), std::ios::binary) << bytes;
    std::ofstream(file("holiday")) << "someone else's file";
    std::filesystem::copy_file(file("cake_1"), file("cake_6"));

    const std::size_t before = warnings();
    EXPECT_EQ(gallery_->pictures(world.engine()), (std::vector<std::string>{"cake_1", "cake_6"}));
    EXPECT_EQ(gallery_->pictures(world.engine()), (std::vector<std::string>{"cake_1", "cake_6"}));
    EXPECT_EQ(warnings() - before, 5u) << "one warning per damaged file, however often it is listed";
    EXPECT_TRUE(world.log().contains("kept cake " + file("cake_2").string() + " is damaged and is left out"));
    EXPECT_TRUE(world.log().contains("kept cake " + file("cake_7").string() + " is damaged and is left out"));
}

TEST_F(KeptCakes, TheGalleryFlipsByArrowsAndSwipesNewestFirst) {
    scene(kCameraAndCake);
    keep(), keep(), keep();
    scene(kGalleryScreen);
    EXPECT_EQ(shown(), "cake_3");
    EXPECT_FALSE(world.get("Gallery").get_component<GalleryScreen>()->previous->active()) << "nothing newer";
    EXPECT_EQ(world.get("Picture").get_component<UiImage>()->image, "kept/cake_3");

    world.world().send_message(world.get("Gallery"), "ShowNext");
    EXPECT_EQ(shown(), "cake_2");
    // A swipe to the left, across a fifth of the screen: the next (older) one.
    Input& in = world.engine().input();
    in.feed_pointer_down({700, 360});
    world.frames(1);
    in.feed_pointer_move({600, 365});
    world.frames(1);
    in.feed_pointer_up({440, 370});
    world.frames(1);
    EXPECT_EQ(shown(), "cake_1");
    EXPECT_FALSE(screen().next->active()) << "nothing older";
    world.world().send_message(world.get("Gallery"), "ShowNext");
    EXPECT_EQ(shown(), "cake_1") << "at the end a flip does nothing";
    // A short drag is no swipe; a swipe to the right goes back.
    in.feed_pointer_down({600, 360}), world.frames(1), in.feed_pointer_up({650, 360}), world.frames(1);
    EXPECT_EQ(shown(), "cake_1");
    in.feed_pointer_down({400, 360}), world.frames(1), in.feed_pointer_up({700, 380}), world.frames(1);
    EXPECT_EQ(shown(), "cake_2");
}

TEST_F(KeptCakes, TheBinThrowsAwayOnlyOnItsSecondTap) {
    scene(kCameraAndCake);
    keep(), keep();
    scene(kGalleryScreen);
    auto& bin_icon = world.get("Bin").get_component<UiImage>()->icon;

    world.world().send_message(world.get("Gallery"), "DeleteShown");
    world.frames(1);
    EXPECT_TRUE(std::filesystem::exists(file("cake_2"))) << "one tap throws nothing away";
    EXPECT_EQ(bin_icon, "icons/bin_open");
    world.seconds(4.5);
    EXPECT_EQ(bin_icon, "icons/bin") << "the lid closes when no second tap comes";
    world.world().send_message(world.get("Gallery"), "DeleteShown");
    EXPECT_TRUE(std::filesystem::exists(file("cake_2"))) << "a tap after the wait is a first tap again";

    world.world().send_message(world.get("Gallery"), "ShowNext");  // a flip drops the waiting
    world.world().send_message(world.get("Gallery"), "DeleteShown");
    world.frames(1);
    world.world().send_message(world.get("Gallery"), "DeleteShown");
    world.frames(1);
    EXPECT_FALSE(std::filesystem::exists(file("cake_1")));
    EXPECT_TRUE(std::filesystem::exists(file("cake_2")));
    EXPECT_EQ(shown(), "cake_2");
    EXPECT_TRUE(world.log().contains("Threw away the kept cake cake_1"));

    world.world().send_message(world.get("Gallery"), "DeleteShown");
    world.world().send_message(world.get("Gallery"), "DeleteShown");
    world.frames(1);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(world.get("Empty").active()) << "with nothing kept the empty frame shows";
    EXPECT_FALSE(screen().bin->active());
}

void answer(ParentalGate& gate, Engine& engine, const std::string& digits) {
    for (char d : digits) gate.press_digit(engine, d - '0');
}

TEST_F(KeptCakes, WithTheGrownUpsCheckTheBinThrowsAwayTheCakeShownAtTheTapOnceItIsAnswered) {
    auto& gate = world.engine().add_system(std::make_unique<ParentalGate>(true, 7));
    scene(kCameraAndCake);
    keep(), keep();
    scene(kGalleryScreen);
    auto& bin_icon = world.get("Bin").get_component<UiImage>()->icon;

    world.world().send_message(world.get("Gallery"), "DeleteShown");
    world.frames(1);
    EXPECT_TRUE(gate.is_open());
    EXPECT_EQ(bin_icon, "icons/bin_open");
    gate.cancel(world.engine());
    world.frames(1);
    EXPECT_EQ(bin_icon, "icons/bin");
    EXPECT_TRUE(std::filesystem::exists(file("cake_2"))) << "the check's close button keeps the cake";

    world.world().send_message(world.get("Gallery"), "DeleteShown");
    answer(gate, world.engine(), gate.answer() == "9999" ? "1000" : std::to_string(gate.number() + 1));
    EXPECT_FALSE(gate.is_open()) << "a wrong answer closes the check";
    world.frames(1);
    EXPECT_EQ(bin_icon, "icons/bin");
    EXPECT_TRUE(std::filesystem::exists(file("cake_2")));

    world.world().send_message(world.get("Gallery"), "DeleteShown");
    world.world().send_message(world.get("Gallery"), "ShowNext");  // the older one shows while the check is open
    answer(gate, world.engine(), gate.answer());
    world.frames(1);
    EXPECT_FALSE(gate.is_open());
    EXPECT_FALSE(std::filesystem::exists(file("cake_2"))) << "the cake shown at the tap goes";
    EXPECT_TRUE(std::filesystem::exists(file("cake_1")));
    EXPECT_EQ(shown(), "cake_1");
    EXPECT_EQ(screen().shown_list(), (std::vector<std::string>{"cake_1"}));
}

TEST_F(KeptCakes, WithTheCheckSwitchedOffTheBinStillWantsASecondTap) {
    world.engine().add_system(std::make_unique<ParentalGate>(false, 7));
    scene(kCameraAndCake);
    keep();
    scene(kGalleryScreen);
    world.world().send_message(world.get("Gallery"), "DeleteShown");
    world.frames(1);
    EXPECT_TRUE(std::filesystem::exists(file("cake_1")));
    world.world().send_message(world.get("Gallery"), "DeleteShown");
    EXPECT_FALSE(std::filesystem::exists(file("cake_1")));
}

// Another way of asking fits the same gallery.
class YesAtOnce : public DeleteConfirmation {
public:
    void ask(Engine&, std::function<void()> confirmed) override { confirmed(); }
    bool waiting(const Engine&) const override { return false; }
    void cancel() override {}
};

TEST_F(KeptCakes, TheConfirmationCanBeSwapped) {
    scene(kCameraAndCake);
    keep();
    scene(kGalleryScreen);
    screen().use_confirmation(std::make_unique<YesAtOnce>());
    world.world().send_message(world.get("Gallery"), "DeleteShown");
    EXPECT_FALSE(std::filesystem::exists(file("cake_1")));
}

TEST_F(KeptCakes, TheShownPictureIsDrawnFromTheDataFolder) {
    scene(kCameraAndCake);
    keep();
    scene(kGalleryScreen);
    FramePixels f;
    std::string error;
    ASSERT_TRUE(world.engine().system<RenderSystem>()->capture(world.engine(), f, error)) << error;
    auto p = f.at(640, 360);
    EXPECT_TRUE(p.r > 200 && p.g < 60 && p.b < 60) << int(p.r) << "," << int(p.g) << "," << int(p.b);
}

// Another game keeping a cake in the same folder at the same moment: it takes the number this one chose,
// between the choice and the file's creation. This one passes by to the next number; both cakes stay.
TEST_F(KeptCakes, TwoGamesOnOneFolderNeverKeepUnderOneNumber) {
    scene(kCameraAndCake);
    EXPECT_EQ(keep(), "cake_1");
    // The other game's picture: a whole PNG of its own (this game's first one, as the other game drew it).
    std::ifstream first(file("cake_1"), std::ios::binary);
    const std::string other((std::istreambuf_iterator<char>(first)), {});
    ASSERT_FALSE(other.empty());
    bool other_game_kept = false;
    gallery_->on_number_chosen([&](long long n) {
        if (other_game_kept) return;
        other_game_kept = true;
        std::ofstream(file("cake_" + std::to_string(n)), std::ios::binary) << other;
    });
    EXPECT_EQ(keep(), "cake_3");
    EXPECT_TRUE(other_game_kept);
    std::ifstream in(file("cake_2"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), other) << "the other game's cake is kept as it was";
    EXPECT_EQ(gallery_->pictures(world.engine()), (std::vector<std::string>{"cake_1", "cake_2", "cake_3"}));
}

// Numbers of any length are listed in their order; at the top of the int range keeping stops with the
// reason and replaces nothing, whether the top came from the files or from the stored counter.
TEST_F(KeptCakes, EveryNumberIsListedAndTheTopOfTheRangeReplacesNothing) {
    scene(kCameraAndCake);
    keep();
    for (const char* name : {"cake_99999999999", "cake_1234567890", "cake_123456789", "cake_2147483647"})
        std::filesystem::copy_file(file("cake_1"), file(name));
    EXPECT_EQ(gallery_->pictures(world.engine()),
              (std::vector<std::string>{"cake_1", "cake_123456789", "cake_1234567890", "cake_2147483647", "cake_99999999999"}));

    std::string error;
    EXPECT_EQ(gallery_->keep(world.engine(), world.get("CakeForPicture"), error), "");
    EXPECT_NE(error.find("every kept cake number up to 2147483647 is taken"), std::string::npos) << error;

    // The counter at the top with the last number's file there (made by another game, say): kept as it is.
    for (const char* name : {"cake_99999999999", "cake_1234567890", "cake_123456789"}) std::filesystem::remove(file(name));
    std::ofstream(file("cake_2147483647"), std::ios::binary | std::ios::trunc) << "someone else's";
    settings_->set_int(CakeGallery::kNumberKey, 2147483647);
    error.clear();
    EXPECT_EQ(gallery_->keep(world.engine(), world.get("CakeForPicture"), error), "");
    EXPECT_NE(error.find("nothing was kept and nothing replaced"), std::string::npos) << error;
    std::ifstream in(file("cake_2147483647"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "someone else's");
    EXPECT_EQ(settings_->get_int(CakeGallery::kNumberKey), 2147483647);
}

// A pipe of a kept cake's name (nobody writes to it) is left out at once; a picture that is a link is
// neither shown nor thrown away. One warning each.
TEST_F(KeptCakes, APipeOrALinkOfAKeptCakesNameIsLeftOutWithoutWaiting) {
    scene(kCameraAndCake);
    keep();
    const auto outside = root_ / "outside.png";
    std::filesystem::copy_file(file("cake_1"), outside);
    ASSERT_EQ(mkfifo(file("cake_2").c_str(), 0600), 0);
    std::filesystem::create_symlink(outside, file("cake_3"));
    ASSERT_TRUE(returns_in_child([&] { return gallery_->pictures(world.engine()) == std::vector<std::string>{"cake_1"}; }));

    const std::size_t before = warnings();
    EXPECT_EQ(gallery_->pictures(world.engine()), std::vector<std::string>{"cake_1"});
    EXPECT_EQ(gallery_->pictures(world.engine()), std::vector<std::string>{"cake_1"});
    EXPECT_EQ(warnings() - before, 2u);
    EXPECT_TRUE(world.log().contains("kept cake " + file("cake_2").string() + " is left out: it is not a regular file"));
    EXPECT_TRUE(world.log().contains("kept cake " + file("cake_3").string() + " is left out: it is a link"));
    EXPECT_FALSE(gallery_->remove(world.engine(), "cake_3"));
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::is_symlink(file("cake_3")));
}

// The kept cakes' folder a link to another folder: nothing there is listed, thrown away or written.
TEST_F(KeptCakes, AKeptCakesFolderThatIsALinkIsNeverUsed) {
    scene(kCameraAndCake);
    keep();
    const auto elsewhere = root_ / "elsewhere";
    std::filesystem::rename(root_ / "kept", elsewhere);
    std::filesystem::create_symlink(elsewhere, root_ / "kept");

    const std::size_t before = warnings();
    EXPECT_EQ(gallery_->pictures(world.engine()), std::vector<std::string>{});
    EXPECT_FALSE(gallery_->remove(world.engine(), "cake_1"));
    std::string error;
    EXPECT_EQ(gallery_->keep(world.engine(), world.get("CakeForPicture"), error), "");
    EXPECT_NE(error.find((root_ / "kept").string() + " is a link"), std::string::npos) << error;
    EXPECT_EQ(warnings() - before, 1u);
    EXPECT_TRUE(world.log().contains("the kept cakes are not used: " + (root_ / "kept").string() +
                                     " is a link; nothing below the data folder is reached through a link"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere / "cake_1.png"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "cake_2.png"));
}

}  // namespace
}  // namespace bakery::testing
