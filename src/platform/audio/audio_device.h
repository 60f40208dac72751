#pragma once
// The sound output of the engine: sound clips loaded from files, voices that play them, and the
// master volume (the global listener volume) that scales every voice.
//
// Timing is logical. Whether a voice is playing, and how far it has got, is answered from the
// engine's own clock, which the frame loop moves on with advance(): a voice started at clock time
// t plays until t + the clip's duration (a looping voice never ends; pausing freezes its time).
// The mixer is driven only to make the sound heard. A headless run with a fixed clock therefore
// sees the same voices end on the same frame every time, whatever the sound card, the audio
// driver's own pace or the machine's load, and everything works the same with no device at all.
//
// Opening: SDL's audio subsystem with the driver named by SDL_AUDIODRIVER, if set, otherwise
// SDL's own choice; if that driver cannot be opened (no sound card: ALSA fails), the "dummy"
// driver, which mixes into nothing. If even that fails the device stays closed and every call
// still works on the logical clock, silently.
//
// Clips are WAV files, read with SDL's WAV reader (which needs no open device), cached by
// path. A voice owns one mixer channel while it plays or is paused; the device allocates more
// channels as more voices play at once.
//
// Main thread only. Only one AudioDevice may be open at a time (the mixer is process-wide).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace bakery {

struct ClipId {
    std::uint32_t value = 0;  // 0: no clip
    bool valid() const { return value != 0; }
    friend bool operator==(ClipId, ClipId) = default;
};

// A voice is a slot (its mixer channel) and the generation of that slot: when a slot is used
// again its generation grows, so an id kept from an earlier voice never reaches the new one.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice
    bool valid() const { return generation != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the output as described above. Returns true when a driver is open (possibly "dummy").
    // The outcome is written to the engine log.
    bool open();
    // Stops every channel and closes the output. Voices carry on on the logical clock, silently.
    void close();
    bool is_open() const { return open_; }
    // The audio driver in use ("alsa", "pulseaudio", "dummy", "disk", ...); empty while closed.
    const std::string& driver_name() const { return driver_; }
    // Why the last open() fell back or failed; empty when the first choice opened.
    const std::string& open_problem() const { return open_problem_; }

    // Loads a clip, or returns the one already loaded from the same path. On failure returns an
    // invalid id and, when `error` is given, the reason (missing file, unreadable or not a sound).
    // A failed load is not cached: a later call tries the file again.
    ClipId load_clip(const std::filesystem::path& path, std::string* error = nullptr);
    // Reads a loaded clip's file again under the same id (the file changed while the game runs); voices
    // playing it end. False with the reason when the new file cannot be used: the old sound stays.
    bool reload_clip(const std::filesystem::path& path, std::string& error);
    // The clip's length in seconds; 0 for an invalid id.
    double clip_duration_seconds(ClipId clip) const;

    // Starts a clip from its beginning on a voice of its own. Volume is limited to [0, 1].
    // Returns an invalid id for an invalid clip.
    VoiceId play(ClipId clip, bool loop, float volume);
    void pause(VoiceId voice);
    void resume(VoiceId voice);
    // Ends the voice; its id is dead from now on.
    void stop(VoiceId voice);
    // True while the voice is started, not paused and not past its clip's end (looping: never past).
    bool is_playing(VoiceId voice) const;
    bool is_paused(VoiceId voice) const;
    // How far into its clip the voice has got, in seconds (wrapped for a looping voice).
    double voice_time_seconds(VoiceId voice) const;
    // Volume is limited to [0, 1]; not-a-number counts as 0.
    void set_voice_volume(VoiceId voice, float volume);
    float voice_volume(VoiceId voice) const;
    // What the voice is mixed at: its own volume times the master volume.
    float effective_volume(VoiceId voice) const;

    // The global listener volume, 1 at start: 0 silences every voice (they keep playing) and
    // applies as well to voices started later.
    void set_master_volume(float volume);
    float master_volume() const { return master_volume_; }

    // Moves the logical clock on; the frame loop calls this once a frame with the frame's time.
    // Voices that reach their clip's end finish here and free their channel.
    void advance(double seconds);

    // Voices started and not yet ended (paused ones included).
    int live_voice_count() const;

private:
    struct Clip {
        std::filesystem::path path;
        double duration = 0.0;
        Mix_Chunk* chunk = nullptr;  // only while the device is open
    };
    struct Voice {
        std::uint32_t generation = 0;
        bool live = false;
        ClipId clip;
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        double time = 0.0;  // seconds played so far
    };

    const Clip* find_clip(ClipId clip) const;
    Voice* find_voice(VoiceId voice);
    const Voice* find_voice(VoiceId voice) const;
    std::uint32_t take_free_slot();
    void end_voice(std::uint32_t slot);
    void apply_volume(std::uint32_t slot);
    bool open_with_driver(const char* forced_driver, std::string& problem);
    void load_chunk(Clip& clip);
    bool read_clip(const std::filesystem::path& path, Clip& clip, std::string& reason);

    bool open_ = false;
    std::string driver_;
    std::string open_problem_;
    float master_volume_ = 1.0f;
    std::vector<Clip> clips_;  // ClipId value v is clips_[v - 1]
    std::map<std::filesystem::path, ClipId> clips_by_path_;
    std::vector<Voice> voices_;  // indexed by slot, which is also the mixer channel
};

}  // namespace bakery
