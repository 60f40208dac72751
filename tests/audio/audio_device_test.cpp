/*
 * Checks the game's audio device against the real SDL mixer, from the sound files themselves to
 * the bytes that come out. Content is judged from raw samples read apart from the device, then
 * clips are loaded, played, paused and stopped, with the device's answers compared with the state
 * of the matching mixer channel. Playback time moves when a test calls advance, so ten seconds of
 * sound pass in an instant. The last test sends the output to a file and waits on the real audio
 * thread. As the mixer is shared by the whole process, one device must be closed before another
 * can open.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bakery {
namespace {

// The content folder is fixed by a macro at compile time, so the tests find the sounds from
// whatever directory they run in.
const std::filesystem::path kSounds = std::filesystem::path(BAKERY_CONTENT_DIR) / "sounds";

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps parallel runs apart and the test name keeps tests apart.
        // current_test_info() is null outside a running test, so build this inside a test body,
        // and once per test: a second one would get the same path.
        path_ = std::filesystem::temp_directory_path() / ("bakery_audio_" + std::to_string(::getpid()) + "_" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing, which inside a destructor
        // would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for the life of the object (tests may share one process).
class ScopedEnv {
public:
    // The name pointer is kept as it is, not copied, so it must outlive the object; string
    // literals do.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, since the pointer from getenv may no longer hold
        // it afterwards. The optional keeps "not set" apart from "set to nothing", so the
        // destructor can put back either one.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The sound files as the synthesiser wrote them: 16-bit mono samples.
std::vector<std::int16_t> read_mono16(const std::filesystem::path& path, int& frequency) {
    // Gives an empty vector both when the file cannot be loaded and when it is not 16-bit mono. In
    // the first case frequency is left as the caller had it; in the second it is still filled in.
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) return {};
    std::vector<std::int16_t> samples;
    if (wav.format == AUDIO_S16LSB && wav.channels == 1) {
        // SDL gives the length in bytes, and a mono sample takes two of them: 3,000 bytes make
        // 1,500 samples.
        samples.resize(length / 2);
        std::memcpy(samples.data(), buffer, samples.size() * 2);
    }
    // The buffer belongs to SDL and is given back even when the format was turned down; the
    // samples are already a copy.
    SDL_FreeWAV(buffer);
    frequency = wav.freq;
    return samples;
}

// Level of the loudest sample against full scale: a peak of 16384 gives 20 * log10(0.5), about
// -6.02. Each sample is widened to int first because the absolute value of -32768 does not fit in
// 16 bits. Pure silence, or no samples at all, gives minus infinity.
double peak_dbfs(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return 20.0 * std::log10(peak / 32768.0);
}

// The sample-to-sample step that a loop makes from its end back to its start, against the
// typical step inside it: a loop with a seam jumps far more than it ever does inside.
bool seamless(const std::vector<std::int16_t>& s) {
    // The typical step is the root mean square of all neighbouring differences. With a typical
    // step of 100, a jump of up to 300 from the last sample to the first still passes. Needs at
    // least two samples: the mean divides by size - 1, and front() and back() need a vector that
    // is not empty.
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::pow(s[i] - s[i - 1], 2);
    const double typical = std::sqrt(sum / static_cast<double>(s.size() - 1));
    return std::abs(s.front() - s.back()) <= 3.0 * typical;
}

// One row of the content table. Equal minimum and maximum seconds ask for an exact length,
// peak_dbfs is a target met within half a decibel rather than an upper limit, and loops chooses
// between the seam check and the silent-edges check.
struct ContentSound {
    const char* file;
    double min_seconds, max_seconds;
    double peak_dbfs;
    bool loops;
};

// Every sound the game plays, with the limits that keep it gentle: short effects under half a
// second, the oven exactly ten seconds (it is stopped then), music well below the effects.
const ContentSound kContent[] = {
    {"drop.wav", 0.1, 0.5, -6, false},        {"miss1.wav", 0.1, 0.5, -6, false},
    {"miss2.wav", 0.1, 0.5, -6, false},       {"miss3.wav", 0.1, 0.5, -6, false},
    {"click.wav", 0.02, 0.5, -6, false},      {"item_down.wav", 0.05, 0.5, -6, false},
    {"beater.wav", 0.5, 4.0, -6, true},       {"electric_beater.wav", 0.5, 4.0, -12, true},
    {"pour.wav", 0.5, 2.0, -6, false},        {"oven.wav", 10.0, 10.0, -6, false},
    {"oven_ding.wav", 0.5, 1.5, -6, false},   {"knife_cut.wav", 0.1, 0.5, -6, false},
    {"crack.wav", 0.1, 0.5, -6, false},       {"cream.wav", 0.1, 0.5, -6, false},
    {"sparkle.wav", 0.3, 1.0, -6, false},     {"pop.wav", 0.05, 0.5, -6, false},
    {"music.wav", 8.0, 20.0, -14, true},
};

TEST(AudioContent, EverySoundLoadsWithItsLengthLevelAndCleanEdges) {
    AudioDevice device;
    ASSERT_TRUE(device.open());
    for (const ContentSound& sound : kContent) {
        SCOPED_TRACE(sound.file);
        std::string error;
        const ClipId clip = device.load_clip(kSounds / sound.file, &error);
        ASSERT_TRUE(clip.valid()) << error;
        // The small allowance keeps rounding in the duration from failing a sound whose two limits
        // are the same, such as the oven at 10.0 and 10.0.
        EXPECT_GE(device.clip_duration_seconds(clip), sound.min_seconds - 1e-6);
        EXPECT_LE(device.clip_duration_seconds(clip), sound.max_seconds + 1e-6);

        int frequency = 0;
        // Reads the file a second time without the device, so level and edges are judged on the
        // stored samples and not on anything converted for output.
        const std::vector<std::int16_t> samples = read_mono16(kSounds / sound.file, frequency);
        // Must stop the test here, because the checks below call front() and back(), which are
        // undefined on an empty vector.
        ASSERT_FALSE(samples.empty()) << "not 16-bit mono";
        EXPECT_TRUE(frequency == 22050 || frequency == 44100) << frequency;
        // Half a decibel either way: for -6 the peak may lie between about 47 % and 53 % of full
        // scale, so a sound that is too quiet fails as well as one that is too loud.
        EXPECT_NEAR(peak_dbfs(samples), sound.peak_dbfs, 0.5);
        if (sound.loops) {
            EXPECT_TRUE(seamless(samples));
        } else {  // starts and ends in silence: no click
            EXPECT_EQ(samples.front(), 0);
            EXPECT_EQ(samples.back(), 0);
        }
    }
}

// Gives each test an open device with four clips loaded. The static helpers ask SDL_mixer
// directly, so a test can see whether the device's own record and the real channel agree.
class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a device
        // that did not open.
        ASSERT_TRUE(device.open()) << device.open_problem();
        click = load("click.wav");    // 0.07 s
        oven = load("oven.wav");      // 10 s
        music = load("music.wav");    // 16 s, a loop
        hum = load("electric_beater.wav");
    }
    ClipId load(const char* file) {
        std::string error;
        const ClipId clip = device.load_clip(kSounds / file, &error);
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns one. After a failure the invalid id is still handed
        // back.
        EXPECT_TRUE(clip.valid()) << error;
        return clip;
    }
    // A voice's slot is used as its mixer channel number. A volume of -1 asks SDL_mixer for the
    // present volume without changing it.
    static int mixer_volume(VoiceId voice) { return Mix_Volume(static_cast<int>(voice.slot), -1); }
    static bool mixer_playing(VoiceId voice) { return Mix_Playing(static_cast<int>(voice.slot)) != 0; }
    static bool mixer_paused(VoiceId voice) { return Mix_Paused(static_cast<int>(voice.slot)) != 0; }

    AudioDevice device;
    ClipId click, oven, music, hum;
};

TEST_F(AudioDeviceTest, OpensTheDriverNamedInTheEnvironment) {
    // ctest runs every test with SDL_AUDIODRIVER=dummy.
    if (const char* named = std::getenv("SDL_AUDIODRIVER")) {
        EXPECT_EQ(device.driver_name(), named);
    }
    EXPECT_TRUE(device.is_open());

    AudioDevice second;  // the mixer is process-wide
    // The refusal must come while the fixture's device holds the mixer; the same object then opens
    // once that device is closed, so a refused open does not spoil it for later.
    EXPECT_FALSE(second.open());
    EXPECT_NE(second.open_problem().find("already open"), std::string::npos);

    device.close();
    EXPECT_FALSE(device.is_open());
    EXPECT_EQ(device.driver_name(), "");
    EXPECT_TRUE(second.open());
}

TEST(AudioDeviceOpen, FallsBackToTheDummyDriverWhenTheNamedOneFails) {
    // Set before the device opens, which is why this test does without the fixture: its SetUp
    // would already have opened one. Being declared first, the variable is also restored last,
    // after the device is gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    AudioDevice device;
    ASSERT_TRUE(device.open());
    EXPECT_EQ(device.driver_name(), "dummy");
    // A successful open can still carry a problem text, so callers must go by the return value and
    // not by whether open_problem() is empty.
    EXPECT_NE(device.open_problem(), "");
}

TEST_F(AudioDeviceTest, LoadsEachFileOnceWhateverItsSpelling) {
    EXPECT_EQ(device.load_clip(kSounds / "click.wav"), click);
    // The extra "." makes a different path string for the same file, so this fails if clips are
    // looked up by the text of the path as given.
    EXPECT_EQ(device.load_clip(kSounds / "." / "click.wav"), click);
    EXPECT_NE(device.load_clip(kSounds / "pop.wav"), click);
    EXPECT_NEAR(device.clip_duration_seconds(oven), 10.0, 1e-9);
}

TEST_F(AudioDeviceTest, BadFilesGiveAReasonAndNoClip) {
    TempFolder folder;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // device reads it. The next line makes a file of zero bytes in the same way.
    std::ofstream(folder.path() / "notes.wav") << "not a sound at all";
    std::ofstream(folder.path() / "empty.wav");
    struct Case { std::filesystem::path path; const char* reason; };
    const Case cases[] = {
        {kSounds / "no_such_sound.wav", "not found"},
        {folder.path() / "notes.wav", "cannot read"},
        {folder.path() / "empty.wav", "cannot read"},
        {folder.path(), "not a sound file"},
        {"", "no sound file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        // Each failure is followed all the way down: an invalid clip has zero length, playing it
        // gives an invalid voice, and asking about that voice is harmless. Game code can therefore
        // play a missing sound without checking first.
        const ClipId clip = device.load_clip(c.path, &error);
        EXPECT_FALSE(clip.valid());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(device.clip_duration_seconds(clip), 0.0);
        const VoiceId voice = device.play(clip, false, 1.0f);
        EXPECT_FALSE(voice.valid());
        EXPECT_FALSE(device.is_playing(voice));
    }
    // A failure is not remembered: once the file is there, it loads.
    std::filesystem::copy_file(kSounds / "pop.wav", folder.path() / "late.wav");
    // This failing load has to come before the rename, or there would be no earlier failure for
    // the device to remember.
    EXPECT_FALSE(device.load_clip(folder.path() / "missing_then_there.wav").valid());
    std::filesystem::rename(folder.path() / "late.wav", folder.path() / "missing_then_there.wav");
    EXPECT_TRUE(device.load_clip(folder.path() / "missing_then_there.wav").valid());
}

TEST_F(AudioDeviceTest, ClipsAtHalfTheOutputRateSoundAsTheMixersOwnConversionMakesThem) {
    // The game's clips are mono at 22,050 Hz; the output is stereo at 44,100 Hz. What plays must be the
    // clip the mixer's general converter makes: as long, both channels alike, the same wave.
    for (const char* file : {"music.wav", "click.wav", "oven.wav"}) {
        SCOPED_TRACE(file);
        const VoiceId voice = device.play(load(file), false, 1.0f);
        // Borrows the very samples the device handed to the mixer on this channel. They stay the
        // device's, so they are not freed here, unlike the reference below.
        const Mix_Chunk* played = Mix_GetChunk(static_cast<int>(voice.slot));
        ASSERT_NE(played, nullptr);
        // Mix_LoadWAV converts to the format the mixer was opened with, so the reference depends
        // on the device being open already.
        Mix_Chunk* reference = Mix_LoadWAV((kSounds / file).c_str());
        ASSERT_NE(reference, nullptr) << Mix_GetError();
        const auto* a = reinterpret_cast<const Sint16*>(played->abuf);
        const auto* b = reinterpret_cast<const Sint16*>(reference->abuf);
        // alen counts bytes, so half of it is the number of 16-bit samples over both channels. The
        // shorter clip sets the range, as the two may differ by up to 16 bytes, which is four
        // stereo frames.
        const std::size_t samples = std::min(played->alen, reference->alen) / 2;
        EXPECT_NEAR(static_cast<double>(played->alen), static_cast<double>(reference->alen), 16.0);
        double signal = 0, error = 0;
        bool channels_alike = true;
        for (std::size_t i = 0; i < samples; ++i) {
            signal += static_cast<double>(b[i]) * b[i];
            error += (static_cast<double>(a[i]) - b[i]) * (static_cast<double>(a[i]) - b[i]);
            // Stereo samples alternate between the channels, so each odd index is compared with
            // the one before it: 1 with 0, 3 with 2.
            if (i % 2 == 1 && a[i] != a[i - 1]) channels_alike = false;
        }
        EXPECT_TRUE(channels_alike);
        ASSERT_GT(signal, 0);
        // The ratio compares the energy of the difference with that of the reference; 0.05 after
        // the square root means the difference holds less than 0.25 % of the energy.
        EXPECT_LT(std::sqrt(error / signal), 0.05);  // within 5 % of the wave's level
        Mix_FreeChunk(reference);
        device.stop(voice);
    }
}

TEST_F(AudioDeviceTest, AVoiceEndsOnTheFrameItsClipDoes) {
    // frames_playing is the number of steps after which the voice must still play; one step more
    // must end it. For the music 31 steps reach 15.5 s and the 32nd reaches 16 s.
    struct Case { ClipId clip; double step; int frames_playing; };
    const Case cases[] = {
        {click, 1.0 / 60.0, 4},  // 0.07 s: over after the 5th frame (0.083 s)
        {oven, 0.1, 99},         // 10 s: a hundred steps of 0.1 s end it, not 101
        {music, 0.5, 31},        // 16 s
    };
    for (const Case& c : cases) {
        const VoiceId voice = device.play(c.clip, false, 1.0f);
        for (int frame = 0; frame < c.frames_playing; ++frame) {
            ASSERT_TRUE(device.is_playing(voice)) << "frame " << frame;
            device.advance(c.step);
        }
        EXPECT_TRUE(device.is_playing(voice));
        device.advance(c.step);
        EXPECT_FALSE(device.is_playing(voice));
        // Hardly any real time has passed, so the channel would still be sounding by itself; the
        // device has to halt it.
        EXPECT_FALSE(mixer_playing(voice)) << "the finished voice's channel is stopped";
    }
    EXPECT_EQ(device.live_voice_count(), 0);
}

TEST_F(AudioDeviceTest, PauseFreezesAVoiceAndResumeGoesOnWhereItWas) {
    const VoiceId voice = device.play(oven, false, 1.0f);
    device.advance(4.0);
    device.pause(voice);
    EXPECT_FALSE(device.is_playing(voice));
    EXPECT_TRUE(device.is_paused(voice));
    EXPECT_TRUE(mixer_paused(voice));
    EXPECT_TRUE(mixer_playing(voice)) << "the mixer counts a paused channel as playing";
    // Ten times the clip's length passes while paused. If paused time counted at all, the voice
    // would be over instead of still standing at 4 s.
    device.advance(100.0);
    EXPECT_DOUBLE_EQ(device.voice_time_seconds(voice), 4.0);

    device.resume(voice);
    EXPECT_TRUE(device.is_playing(voice));
    EXPECT_FALSE(mixer_paused(voice));
    // 4.0 + 5.9 = 9.9 s leaves the ten-second clip playing, and the next 0.2 s takes it past the
    // end.
    device.advance(5.9);
    EXPECT_TRUE(device.is_playing(voice));
    device.advance(0.2);
    EXPECT_FALSE(device.is_playing(voice));
    EXPECT_FALSE(device.is_paused(voice));
}

TEST_F(AudioDeviceTest, StopEndsAVoiceAtOnce) {
    const VoiceId playing = device.play(music, true, 1.0f);
    // A paused voice is stopped too, because its channel still counts as playing in the mixer and
    // must be halted just the same.
    const VoiceId paused = device.play(music, true, 1.0f);
    device.pause(paused);
    device.stop(playing);
    device.stop(paused);
    for (VoiceId voice : {playing, paused}) {
        EXPECT_FALSE(device.is_playing(voice));
        EXPECT_FALSE(device.is_paused(voice));
        EXPECT_FALSE(mixer_playing(voice));
        device.resume(voice);  // a stopped voice stays stopped
        EXPECT_FALSE(device.is_playing(voice));
    }
    EXPECT_EQ(device.live_voice_count(), 0);
}

TEST_F(AudioDeviceTest, ALoopingVoiceNeverEnds) {
    const VoiceId voice = device.play(music, true, 1.0f);
    device.advance(100.0);
    EXPECT_TRUE(device.is_playing(voice));
    EXPECT_TRUE(mixer_playing(voice));
    // Time wraps at the clip's length: six rounds make 96 s, which leaves 4 s.
    EXPECT_NEAR(device.voice_time_seconds(voice), 4.0, 1e-9);  // 100 s into a 16 s loop
}

TEST_F(AudioDeviceTest, EachPlayingVoiceHasAChannelOfItsOwn) {
    std::vector<VoiceId> voices;
    // Twenty is more than the eight channels SDL_mixer starts with, so the device has to allocate
    // more. Passing -1 to Mix_AllocateChannels below just reads the count.
    for (int i = 0; i < 20; ++i) voices.push_back(device.play(hum, true, 1.0f));
    EXPECT_GE(Mix_AllocateChannels(-1), 20);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        EXPECT_EQ(voices[i].slot, i);
        EXPECT_TRUE(device.is_playing(voices[i]));
        EXPECT_TRUE(mixer_playing(voices[i]));
    }
}

TEST_F(AudioDeviceTest, AnOldVoiceIdNeverReachesTheVoiceThatReusedItsChannel) {
    // The two ways a voice can give up its channel, being stopped and running out, must both make
    // its old id useless.
    const std::function<void(VoiceId)> endings[] = {
        [&](VoiceId v) { device.stop(v); },
        [&](VoiceId) { device.advance(1.0); },  // the click runs out
    };
    for (const auto& end : endings) {
        const VoiceId old_voice = device.play(click, false, 1.0f);
        end(old_voice);
        const VoiceId new_voice = device.play(music, true, 0.5f);
        // The test proves something just when the channel really is reused, so it stops here if it
        // is not. The ids must differ although their slots are equal.
        ASSERT_EQ(new_voice.slot, old_voice.slot);
        EXPECT_NE(new_voice, old_voice);

        device.pause(old_voice);
        device.set_voice_volume(old_voice, 0.0f);
        device.stop(old_voice);
        EXPECT_FALSE(device.is_playing(old_voice));
        EXPECT_TRUE(device.is_playing(new_voice));
        // Still 0.5, so the volume of 0 sent to the old id did not land on the new voice.
        EXPECT_FLOAT_EQ(device.voice_volume(new_voice), 0.5f);
        // Frees the channel so that the next ending starts from the same state.
        device.stop(new_voice);
    }
}

TEST_F(AudioDeviceTest, MasterVolumeScalesEveryVoiceIncludingLaterOnes) {
    const VoiceId half = device.play(music, true, 0.5f);
    EXPECT_EQ(mixer_volume(half), MIX_MAX_VOLUME / 2);

    device.set_master_volume(0.0f);
    // Started while the master volume is zero, to show that a new voice takes on the present
    // master volume and not just those playing when it was set.
    const VoiceId later = device.play(hum, true, 1.0f);
    for (VoiceId voice : {half, later}) {
        EXPECT_EQ(device.effective_volume(voice), 0.0f);
        EXPECT_EQ(mixer_volume(voice), 0);
        EXPECT_TRUE(device.is_playing(voice)) << "silenced, not paused";
    }
    device.advance(3.0);

    device.set_master_volume(1.0f);
    EXPECT_EQ(mixer_volume(half), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(mixer_volume(later), MIX_MAX_VOLUME);
    EXPECT_NEAR(device.voice_time_seconds(half), 3.0, 1e-9) << "music goes on where it had got to";

    device.set_master_volume(0.5f);
    device.set_voice_volume(later, 0.5f);
    // The two volumes multiply: 0.5 * 0.5 = 0.25, which is 32 on the mixer's scale of 128.
    EXPECT_FLOAT_EQ(device.effective_volume(later), 0.25f);
    EXPECT_EQ(mixer_volume(later), MIX_MAX_VOLUME / 4);
}

TEST_F(AudioDeviceTest, VolumesOutsideZeroToOneAreLimited) {
    const VoiceId voice = device.play(music, true, 1.0f);
    struct Case { float given, kept; };
    // NaN needs a case of its own, because every comparison with it is false and an ordinary clamp
    // would let it through. It must come out as silence.
    const Case cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}, {0.25f, 0.25f}};
    for (const Case& c : cases) {
        device.set_master_volume(c.given);
        EXPECT_EQ(device.master_volume(), c.kept) << c.given;
        device.set_voice_volume(voice, c.given);
        EXPECT_EQ(device.voice_volume(voice), c.kept) << c.given;
    }
    // The volume given to play() goes through the same limits as the one set later.
    EXPECT_EQ(device.voice_volume(device.play(music, true, 7.0f)), 1.0f);
}

TEST(AudioDeviceClosed, KeepsTimeForVoicesWithNoOutputAtAll) {
    AudioDevice device;  // never opened
    EXPECT_FALSE(device.is_open());
    std::string error;
    const ClipId click = device.load_clip(kSounds / "click.wav", &error);
    ASSERT_TRUE(click.valid()) << error;
    EXPECT_NEAR(device.clip_duration_seconds(click), 0.07, 1e-4);

    const VoiceId voice = device.play(click, false, 1.0f);
    // Set while closed and never raised again; the last check of this test relies on the device
    // keeping it through open().
    device.set_master_volume(0.0f);
    EXPECT_TRUE(device.is_playing(voice));
    device.pause(voice);
    device.advance(1.0);
    device.resume(voice);
    // The second spent paused does not count, so the voice stands at 0.06 s of its 0.07 s, and the
    // next 0.02 s ends it.
    device.advance(0.06);
    EXPECT_TRUE(device.is_playing(voice));
    device.advance(0.02);
    EXPECT_FALSE(device.is_playing(voice));

    // Opening later makes clips loaded before audible.
    ASSERT_TRUE(device.open());
    const VoiceId heard = device.play(device.load_clip(kSounds / "music.wav"), true, 1.0f);
    EXPECT_TRUE(Mix_Playing(static_cast<int>(heard.slot)));
    EXPECT_EQ(Mix_Volume(static_cast<int>(heard.slot), -1), 0) << "the master volume still applies";
}

// What the disk driver writes: the mixed output, 16-bit stereo frames.
class DiskOutput {
public:
    explicit DiskOutput(std::filesystem::path path) : path_(std::move(path)) {}
    std::uintmax_t size() const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(path_, error);
        // A file that does not exist yet counts as empty, so wait_for can start before the driver
        // has created it.
        return error ? 0 : bytes;
    }
    // Waits for the audio thread to have written `bytes`; false if it has not after a long while.
    bool wait_for(std::uintmax_t bytes) const {
        // The steady clock is not moved by changes to the system time. The limit just keeps a dead
        // driver from hanging the run.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (size() < bytes) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            std::this_thread::yield();
        }
        return true;
    }
    // Looks at the bytes from `from` up to but not including `to`; silence in signed 16-bit
    // samples is all zero bytes. Wait for the range to be written first: what cannot be read stays
    // zero in the vector and would pass for silence.
    bool any_sound(std::uintmax_t from, std::uintmax_t to) const {
        std::ifstream file(path_, std::ios::binary);
        file.seekg(static_cast<std::streamoff>(from));
        std::vector<char> bytes(to - from);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        for (char b : bytes) {
            if (b != 0) return true;
        }
        return false;
    }

private:
    std::filesystem::path path_;
};

// The disk driver's thread writes one buffer after another, each mixed with the volumes set at
// the time. Nothing here sleeps: the test waits for the file to grow by whole buffers, skips the
// few buffers that may have been mixed before a change, and then reads what was mixed after it.
TEST(AudioDeviceDisk, TheOutputIsSilentExactlyWhileTheMasterVolumeIsZero) {
    TempFolder folder;
    const std::filesystem::path raw = folder.path() / "out.raw";
    // All three variables must be set before open(), when SDL reads them. The folder is declared
    // before them and the device after, so the folder is the last to be cleaned up.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", raw.string());
    ScopedEnv pace("SDL_DISKAUDIODELAY", "1");  // one buffer a millisecond instead of real time

    AudioDevice device;
    ASSERT_TRUE(device.open()) << device.open_problem();
    ASSERT_EQ(device.driver_name(), "disk");
    // 4,096 bytes, so a span is 32,768 bytes, or about 0.19 s of sound at 44,100 Hz.
    const std::uintmax_t buffer = 1024 * 2 * 2;  // frames per buffer x channels x bytes
    const std::uintmax_t span = 8 * buffer;
    const DiskOutput output(raw);

    const ClipId hum = device.load_clip(kSounds / "electric_beater.wav");
    ASSERT_TRUE(hum.valid());
    // Looped so that it cannot run out: a silent stretch must come from the volume and not from
    // the end of the clip.
    device.play(hum, true, 1.0f);

    auto heard_after_now = [&] {
        // With 40,960 bytes written, four buffers are skipped, reading starts at 57,344 and the
        // wait lasts until 90,112.
        const std::uintmax_t from = output.size() + 4 * buffer;
        EXPECT_TRUE(output.wait_for(from + span)) << "the disk driver wrote nothing";
        return output.any_sound(from, from + span);
    };
    // Hearing the hum first shows that sound does reach the file, without which the silence
    // checked next would prove nothing.
    EXPECT_TRUE(heard_after_now());
    device.set_master_volume(0.0f);
    EXPECT_FALSE(heard_after_now());
    device.set_master_volume(1.0f);
    EXPECT_TRUE(heard_after_now());
    device.close();
}

}  // namespace
}  // namespace bakery
