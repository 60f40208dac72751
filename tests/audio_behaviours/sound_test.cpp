// Audio sources, the sound switch, the music keepers and the small sound helpers.

#include <gtest/gtest.h>

#include "audio/BgSoundController.h"
#include "audio/SoundController.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform_systems.h"
#include "support/test_world.h"

namespace bakery::testing {
namespace {

// Gives each test a world of its own with the systems installed before any scene loads. Tests
// describe objects as JSON, load them, move time on with seconds() or frames(), and then look at
// the sources, the audio system or the log.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() { install_world_systems(w.engine(), false); }
    // Adds the surrounding brackets, so callers pass bare objects separated by commas and can
    // append to a shared list such as kSources.
    void scene(const std::string& name, const std::string& objects) {
        w.add_objects_scene(name, "[" + objects + "]");
    }
    // Dereferences the component without a check, so the named object must exist and carry an
    // AudioSource.
    AudioSource& source(const std::string& name) { return *w.get(name).get_component<AudioSource>(); }
    AudioSystem& audio() { return AudioSystem::of(w.engine()); }
    int count_named(const std::string& name) {
        int n = 0;
        // Goes through all objects of the world, so kept copies from earlier scenes are counted
        // along with those of the present one.
        for (Object* o : w.world().objects()) n += o->name() == name ? 1 : 0;
        return n;
    }

    TestWorld w;
};

// drop.wav lasts 0.28 s, music.wav loops.
constexpr const char* kSources = R"(
    {"name": "drop", "components": [{"type": "AudioSource", "clip": "drop.wav"}]},
    {"name": "music", "components": [{"type": "AudioSource", "clip": "music.wav", "loop": true, "play_on_create": true}]})";

TEST_F(SoundTest, ASourcePlaysItsClipToTheEndAndPlayRestartsIt) {
    scene("s", kSources);
    ASSERT_TRUE(w.load("s"));
    AudioSource& drop = source("drop");
    EXPECT_FALSE(drop.is_playing());
    EXPECT_TRUE(source("music").is_playing()) << "played when created";
    drop.play();
    EXPECT_TRUE(drop.is_playing());
    w.seconds(0.2);
    // Without the restart the sound would end at 0.28 s. After it, the next 0.2 s leaves the drop
    // playing although 0.4 s have passed since the first play, and 0.1 s more brings it to 0.3 s
    // and ends it.
    drop.play();  // from the start again
    w.seconds(0.2);
    EXPECT_TRUE(drop.is_playing());
    w.seconds(0.1);
    EXPECT_FALSE(drop.is_playing());
    // Counts starts, not sounds that reached their end: the first play was cut short and still
    // counts.
    EXPECT_EQ(drop.play_count(), 2);
    w.seconds(20);
    EXPECT_TRUE(source("music").is_playing()) << "a loop never ends";
}

TEST_F(SoundTest, PauseHoldsTheSoundAndStopEndsIt) {
    scene("s", kSources);
    ASSERT_TRUE(w.load("s"));
    AudioSource& drop = source("drop");
    drop.play();
    w.seconds(0.1);
    drop.pause();
    EXPECT_FALSE(drop.is_playing());
    EXPECT_TRUE(drop.is_paused());
    // Much longer than the 0.28 s clip, so the drop would be over by now if the pause did not hold
    // its time.
    w.seconds(1);
    drop.unpause();
    EXPECT_TRUE(drop.is_playing()) << "paused time does not count";
    drop.stop();
    EXPECT_FALSE(drop.is_playing());
    EXPECT_FALSE(drop.is_paused());
}

TEST_F(SoundTest, SwitchingASourceOffOrItsObjectInactiveStopsIt) {
    scene("s", kSources);
    ASSERT_TRUE(w.load("s"));
    Object& music = w.get("music");
    music.set_active(false);
    EXPECT_FALSE(music.get_component<AudioSource>()->is_playing());
    // The source was made with play_on_create, and coming back to life starts it again without a
    // call to play().
    music.set_active(true);
    EXPECT_TRUE(music.get_component<AudioSource>()->is_playing()) << "and plays again when it comes back";
    music.get_component<AudioSource>()->set_enabled(false);
    EXPECT_FALSE(music.get_component<AudioSource>()->is_playing());
}

TEST_F(SoundTest, BadClipNamesAreRefusedWithOneErrorLineEach) {
    // Two kinds of bad name: one that points out of the sound folder, turned down as a name, and
    // one that is well formed but has no file behind it.
    scene("s", R"({"name": "a", "components": [{"type": "AudioSource", "clip": "../build-settings.json"}]},
                 {"name": "b", "components": [{"type": "AudioSource", "clip": "nothing.wav"}]})");
    ASSERT_TRUE(w.load("s"));
    source("a").play();
    // Played a second time to show that the error is logged once for the source and not at each
    // attempt.
    source("a").play();
    source("b").play();
    EXPECT_FALSE(source("a").is_playing());
    EXPECT_FALSE(source("b").is_playing());
    EXPECT_EQ(w.log().count("audio: \"../build-settings.json\" is not a sound file name"), 1u);
    // Three attempts and two lines in all, so nothing else was logged either.
    EXPECT_EQ(w.log().lines().size(), 2u);
}

TEST_F(SoundTest, TheSwitchSilencesEverySourceAndHasNoCounter) {
    scene("s", std::string(kSources) + R"(, {"name": "Sounds", "components": [{"type": "SoundsScript"}]})");
    ASSERT_TRUE(w.load("s"));
    Object& sounds = w.get("Sounds");
    w.world().send_message(sounds, "SoundOff");
    // Off twice, then on once further down: the single SoundOn must bring the volume back to 1. If
    // the switch counted its calls, one SoundOff would be left over and the game would stay
    // silent.
    w.world().send_message(sounds, "SoundOff");
    EXPECT_EQ(audio().listener_volume(), 0.0f);
    EXPECT_TRUE(source("music").is_playing()) << "sources keep playing, silently";
    // Music is the one source that starts by itself here, so its voice has the first slot.
    EXPECT_EQ(audio().device().effective_volume(VoiceId{0, 1}), 0.0f);
    w.world().send_message(sounds, "SoundOn");
    EXPECT_EQ(audio().listener_volume(), 1.0f);
    // The second SoundOff changes nothing in the volume but is still logged.
    EXPECT_EQ(w.log().count("Sound Off"), 2u);
    EXPECT_EQ(w.log().count("Sound On"), 1u);
}

TEST_F(SoundTest, SoundOffLastsAcrossSceneLoads) {
    scene("a", R"({"name": "Sounds", "components": [{"type": "SoundsScript"}]})");
    // This scene has no switch object, so the silence has to be held by the audio system and not
    // by anything in the scene that was left.
    scene("b", kSources);
    ASSERT_TRUE(w.load("a"));
    w.world().send_message(w.get("Sounds"), "SoundOff");
    w.world().request_scene_load("b");
    // The load is a request that is carried out as the world runs, so a frame must pass before the
    // result is checked.
    w.frames(1);
    EXPECT_EQ(audio().listener_volume(), 0.0f);
}

TEST_F(SoundTest, TheFirstMusicKeeperSurvivesAndLaterCopiesRemoveThemselvesAtOnce) {
    for (const char* keeper : {"BgSoundController", "bg_music_continue"}) {
        SCOPED_TRACE(keeper);
        // A new world for each keeper, so that the music kept by the first kind cannot be mistaken
        // for that of the second.
        TestWorld fresh;
        install_world_systems(fresh.engine(), false);
        fresh.add_objects_scene("menu", std::string(R"([{"name": "Music", "components": [
            {"type": "AudioSource", "clip": "music.wav", "loop": true, "play_on_create": true}, {"type": ")") +
                                          keeper + R"("}]}])");
        fresh.add_objects_scene("other", R"([{"name": "Other"}])");
        ASSERT_TRUE(fresh.load("menu"));
        fresh.seconds(1);
        // Leaving for "other" shows that the music outlives its scene, the two returns to "menu"
        // each bring a copy that must go, and the last change shows that the survivor is still
        // kept.
        for (const char* next : {"other", "menu", "menu", "other"}) {
            fresh.world().request_scene_load(next);
            fresh.frames(1);
        }
        int alive = 0;
        for (Object* o : fresh.world().objects()) alive += o->name() == "Music" ? 1 : 0;
        EXPECT_EQ(alive, 1);
        // One live voice is a stricter check than one object: a copy that had started its
        // play_on_create music before going would show up here.
        EXPECT_EQ(AudioSystem::of(fresh.engine()).device().live_voice_count(), 1) << "the copies never sounded";
        auto* music = fresh.find("Music")->get_component<AudioSource>();
        EXPECT_TRUE(music->is_playing());
        EXPECT_EQ(music->play_count(), 1) << "uninterrupted";
    }
}

TEST_F(SoundTest, AKeptMusicObjectThatIsDestroyedLetsTheNextOneTakeOver) {
    scene("menu", R"({"name": "Music", "components": [{"type": "BgSoundController"}]})");
    ASSERT_TRUE(w.load("menu"));
    BgSoundController* first = BgSoundController::Instance();
    ASSERT_NE(first, nullptr);
    w.world().destroy(w.get("Music"));
    // Runs a frame so that the destruction is carried out. Instance() must then be null and not
    // point at the dead object, or the next copy would take itself for a duplicate and remove
    // itself.
    w.frames(1);
    EXPECT_EQ(BgSoundController::Instance(), nullptr);
    w.world().request_scene_load("menu");
    w.frames(1);
    EXPECT_NE(BgSoundController::Instance(), nullptr);
    EXPECT_TRUE(w.get("Music").kept());
}

TEST_F(SoundTest, EachLoadOfAnAudioSourceScriptSceneAddsASurvivingCopy) {
    scene("menu", R"({"name": "Jingle", "components": [{"type": "AudioSourceScript"}]})");
    scene("other", R"({"name": "Other"})");
    ASSERT_TRUE(w.load("menu"));
    w.frames(1);
    w.world().request_scene_load("menu");
    w.frames(2);
    w.world().request_scene_load("other");
    w.frames(2);
    // Unlike the music keepers, these do not remove duplicates: two loads of "menu" leave two
    // objects, and both are still there after moving on to "other".
    EXPECT_EQ(count_named("Jingle"), 2);
}

TEST_F(SoundTest, TheCakeSoundHelpersRestartTheirSoundsAndGuardOnlyTheBackSound) {
    // The "click" source is shared by Manager and Tool, so its play count runs on from one helper
    // to the other: 1 after buttonClick and 2 after backSound.
    scene("s", R"({"id": "click", "name": "Click", "components": [{"type": "AudioSource", "clip": "click.wav"}]},
                 {"id": "hit", "name": "Hit", "components": [{"type": "AudioSource", "clip": "drop.wav"}]},
                 {"name": "Manager", "components": [{"type": "AudioManagerCake", "ClickButton": {"ref": "click"},
                     "itemCollide": {"ref": "hit"}}]},
                 {"name": "Tool", "components": [{"type": "soundsOn", "toolback": {"ref": "click"}}],
                  "children": [{"name": "ToolSound", "active": false}]},
                 {"name": "Bare", "components": [{"type": "soundsOn"}]})");
    ASSERT_TRUE(w.load("s"));
    World& world = w.world();
    world.send_message(w.get("Manager"), "buttonClick");
    world.send_message(w.get("Manager"), "ItemCollides");
    world.send_message(w.get("Manager"), "ItemCollides");
    EXPECT_EQ(source("Click").play_count(), 1);
    EXPECT_EQ(source("Hit").play_count(), 2);
    world.send_message(w.get("Tool"), "playSoundChild");
    // Finding the object serves as the check that it is active: the child starts inactive, is
    // found after playSoundChild and is no longer found after stopSoundChild.
    EXPECT_NE(w.find("ToolSound"), nullptr);
    world.send_message(w.get("Tool"), "stopSoundChild");
    EXPECT_EQ(w.find("ToolSound"), nullptr);
    world.send_message(w.get("Tool"), "backSound");
    EXPECT_EQ(source("Click").play_count(), 2);
    // Taken just before the call, so the comparison covers what backSound itself logs and nothing
    // earlier.
    std::size_t lines = w.log().lines().size();
    world.send_message(w.get("Bare"), "backSound");
    EXPECT_EQ(w.log().lines().size(), lines) << "no toolback: silent, nothing reported";
    world.send_message(w.get("Bare"), "playSoundChild");
    // A missing child is treated otherwise than a missing toolback: it goes to the log as an
    // exception, and send_message still returns to the caller.
    EXPECT_TRUE(w.log().contains(LogLevel::exception, "soundsOn.playSoundChild: object \"Bare\" has no child"));
}

TEST_F(SoundTest, TheSoundControllerStartsOnlyWhatIsNotPlayingAndStopsByName) {
    scene("s", kSources);
    ASSERT_TRUE(w.load("s"));
    SoundController& sc = SoundController::Inst();
    EXPECT_EQ(&sc, &SoundController::Inst());
    sc.SoundPlaying(w.world(), "music");
    // The count is still the 1 from play_on_create. This differs from calling play() on the
    // source, which would restart it.
    EXPECT_EQ(source("music").play_count(), 1) << "already playing: not restarted";
    sc.SoundPlaying(w.world(), "drop");
    EXPECT_TRUE(source("drop").is_playing());
    sc.SoundStop(w.world(), "drop");
    EXPECT_FALSE(source("drop").is_playing());
    // Called directly and not through a message, so the error reaches the caller as a C++
    // exception.
    EXPECT_THROW(sc.SoundPlaying(w.world(), "nobody"), MissingReferenceError);
}

}  // namespace
}  // namespace bakery::testing
