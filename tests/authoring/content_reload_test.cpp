// A picture, an animation clip or a sound changed on disk while the game runs: read again in its cache at
// the next frame and used at once; a broken one is one error line and the old one stays.

#include <gtest/gtest.h>

#include <cstdint>

#include "authoring/live_content.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_system.h"
#include "platform/anim/clip_library.h"
#include "platform/audio/audio_system.h"
#include "render/render_fixture.h"

namespace bakery::testing {
namespace {

// Each test writes a file into a watched temporary folder, has the engine load it, writes the file
// again and runs one frame, then checks both the log line and what the running engine now shows.
// The helpers build small contents where one argument decides the result: a fill colour, an end
// scale or a length in seconds. The clip and sound tests go on to write a broken version and
// expect the second one to stay in use.
std::string square_svg(const char* fill) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill=")") +
           fill + R"("/></svg>)";
}

RenderSettings art_in(const std::filesystem::path& content) {
    RenderSettings settings;
    settings.art_folder = content / "art";
    return settings;
}

// The folder comes first, so that the renderer can be made on it.
struct ContentFolder {
    TempFolder content;
};

// The base order matters: ContentFolder is built before RenderTest, which takes its path, and the
// member live comes after both because it needs the engine in world. Destruction runs the other
// way, so the folder goes last.
class PictureReload : public ContentFolder, public RenderTest {
protected:
    PictureReload() : RenderTest(art_in(content.path())), live(world.engine(), content.path()) {}
    LiveContent live;
};

TEST_F(PictureReload, AChangedPictureIsDrawnNewOnTheNextFrame) {
    write_file(content.path() / "art" / "tile.svg", square_svg("#ff0000"));
    scene(R"({"name": "Tile", "components": [{"type": "Sprite", "image": "tile", "size": [4, 4]}]})");
    const Vec2 middle = screen(0, 0);
    // Seeing red first shows that the old picture was really in use, so blue later can only come
    // from the reload.
    EXPECT_PIXEL(frame(), middle.x, middle.y, kRed);

    write_file(content.path() / "art" / "tile.svg", square_svg("#0000ff"));
    world.frames(1);
    EXPECT_TRUE(world.log().contains("reloaded picture \"tile\""));
    EXPECT_PIXEL(frame(), middle.x, middle.y, kBlue);
}

// Scale runs from 1 to `to` in one second, so halfway it is (1 + to) / 2: 2 for a clip to 3, and 3
// for a clip to 5.
std::string growing_clip(float to) {
    return R"({"length": 1, "loop": true, "tracks": [{"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": )" +
           std::to_string(to) + "}]}]}";
}

TEST(ClipReload, AnAnimatorPlayingAChangedClipGoesOnInTheNewOneFromTheSameTimeAndABrokenOneIsRefused) {
    TempFolder content;
    TestWorld world;
    world.engine().add_system(std::make_unique<AnimatorSystem>());
    LiveContent live(world.engine(), content.path());
    write_file(content.path() / "animations" / "grow.json", growing_clip(3));
    ClipLibrary::global().set_folder(content.path() / "animations");
    // The clip library is global, so its folder would stay set for later tests. A destructor puts
    // it back even when an ASSERT leaves the test early.
    struct RestoreFolder {
        ~RestoreFolder() { ClipLibrary::global().set_folder(std::filesystem::path(BAKERY_CONTENT_DIR) / "animations"); }
    } restore;
    world.add_objects_scene("Anim", R"([{"name": "anim", "components": [
        {"type": "Animator", "states": [{"name": "S", "clip": "grow"}]}]}])");
    ASSERT_TRUE(world.load("Anim"));
    world.frames(31);  // half a second in
    Object& anim = world.get("anim");
    EXPECT_NEAR(anim.local_scale().x, 2.0f, 0.05f);

    write_file(content.path() / "animations" / "grow.json", growing_clip(5));
    world.frames(1);
    EXPECT_TRUE(world.log().contains("reloaded clip \"grow\""));
    // At about 0.516 s the new clip gives 1 + 4 * 0.516 = 3.06. The old clip would give 2.03, and
    // a restart would be near 1.
    EXPECT_NEAR(anim.local_scale().x, 3.0f, 0.1f) << "halfway through the new clip";
    EXPECT_NEAR(world.get("anim").get_component<Animator>()->state_time(), 0.516, 0.01);

    write_file(content.path() / "animations" / "grow.json", R"({"length": "long"})");
    world.frames(1);
    EXPECT_EQ(lines_holding(world.log(), "cannot reload clip \"grow\": animations/grow.json: at /length"), 1u);
    EXPECT_GT(anim.local_scale().x, 3.0f) << "the clip read before plays on";
}

// A WAV file of 16-bit mono silence lasting `seconds` at 22050 Hz.
std::string silence_wav(double seconds) {
    // The cast drops a part sample: 1.25 s is 27562.5 samples, written as 27562, which is still
    // well within the 1e-3 the test allows.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
    std::string out;
    // Writes the lowest byte first, as WAV needs: 22050 is 0x5622 and goes out as 22 56.
    auto put = [&out](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out += "RIFF";
    // The RIFF size leaves out its own eight bytes: 36 for the rest of the header, plus the
    // samples.
    put(36 + bytes, 4);
    out += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out += "data";
    put(bytes, 4);
    out.append(bytes, '\0');
    return out;
}

TEST(SoundReload, AChangedSoundIsReadAgainUnderTheSameClipAndABrokenOneKeepsTheOld) {
    TempFolder content;
    TestWorld world;
    auto& audio = world.engine().add_system(std::make_unique<AudioSystem>(content.path() / "sounds"));
    LiveContent live(world.engine(), content.path());
    write_file(content.path() / "sounds" / "ding.wav", silence_wav(0.5));
    const ClipId ding = audio.clip("ding.wav");
    EXPECT_NEAR(audio.device().clip_duration_seconds(ding), 0.5, 1e-3);

    write_file(content.path() / "sounds" / "ding.wav", silence_wav(1.25));
    world.frames(1);
    EXPECT_TRUE(world.log().contains("reloaded sound \"ding.wav\""));
    // The id must not change, since whoever took it before the reload goes on using it.
    EXPECT_EQ(audio.clip("ding.wav"), ding);
    EXPECT_NEAR(audio.device().clip_duration_seconds(ding), 1.25, 1e-3);

    write_file(content.path() / "sounds" / "ding.wav", "not a sound");
    world.frames(1);
    EXPECT_EQ(lines_holding(world.log(), "cannot reload sound \"ding.wav\""), 1u);
    EXPECT_NEAR(audio.device().clip_duration_seconds(ding), 1.25, 1e-3);
}

}  // namespace
}  // namespace bakery::testing
