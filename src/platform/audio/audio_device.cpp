#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"

namespace bakery {

namespace {

constexpr int kOutputFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputChunkFrames = 1024;
constexpr const char* kFallbackDriver = "dummy";
// Frame times summed up rarely land exactly on a clip's length (ten steps of 0.1 s make
// 0.9999999999999999 s): a voice within a nanosecond of its end has ended.
constexpr double kClockTolerance = 1e-9;

// The mixer is process-wide, so only one device may hold it.
bool g_mixer_taken = false;

float unit_volume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // negative and not-a-number
    return volume > 1.0f ? 1.0f : volume;
}

std::string sdl_error() {
    const char* text = SDL_GetError();
    return text && *text ? text : "unknown reason";
}

// Two spellings of one file share one cache entry.
std::filesystem::path cache_key(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

}  // namespace

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open() {
    if (open_) return true;
    if (g_mixer_taken) {
        open_problem_ = "another audio device is already open";
        engine_log().error("audio: " + open_problem_);
        return false;
    }
    std::string first_problem;
    if (open_with_driver(nullptr, first_problem)) {
        open_problem_.clear();
        engine_log().log("audio: driver " + driver_);
        return true;
    }
    std::string fallback_problem;
    if (open_with_driver(kFallbackDriver, fallback_problem)) {
        open_problem_ = first_problem;
        engine_log().warning("audio: " + first_problem + "; using the \"" + kFallbackDriver + "\" driver");
        return true;
    }
    open_problem_ = first_problem + "; " + kFallbackDriver + " driver: " + fallback_problem;
    engine_log().error("audio: no sound output (" + open_problem_ + ")");
    return false;
}

bool AudioDevice::open_with_driver(const char* forced_driver, std::string& problem) {
    // An overriding hint wins over SDL_AUDIODRIVER from the environment; it is reset straight
    // away so a later open() again respects the environment.
    if (forced_driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forced_driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (forced_driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        problem = "audio driver did not start: " + sdl_error();
        return false;
    }
    // Someone else may have started SDL audio already, with another driver: switch it.
    const char* current = SDL_GetCurrentAudioDriver();
    if (forced_driver && (!current || std::strcmp(current, forced_driver) != 0) && SDL_AudioInit(forced_driver) != 0) {
        problem = "audio driver did not start: " + sdl_error();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    current = SDL_GetCurrentAudioDriver();
    const std::string name = current ? current : "unknown";
    if (Mix_OpenAudio(kOutputFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kOutputChunkFrames) != 0) {
        problem = "driver \"" + name + "\" could not open the output: " + sdl_error();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    g_mixer_taken = true;
    driver_ = name;
    if (Mix_AllocateChannels(-1) < static_cast<int>(voices_.size())) Mix_AllocateChannels(static_cast<int>(voices_.size()));
    for (Clip& clip : clips_) load_chunk(clip);
    // Voices started while the device was closed stay silent; their volumes are set for when
    // their channel is used again.
    for (std::uint32_t slot = 0; slot < voices_.size(); ++slot) apply_volume(slot);
    return true;
}

void AudioDevice::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (Clip& clip : clips_) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
        clip.chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    g_mixer_taken = false;
    driver_.clear();
}

namespace {

// A clip of 16-bit samples at the output rate or half of it, in one or two channels, made ready for a 16-bit
// output of one or two channels here: doubling the rate by halfway samples is all the resampling it needs,
// where the mixer's general converter filters every sample (14 ms for the 16 s of music, at start).
// nullptr when the clip is of another kind.
Mix_Chunk* quick_chunk(const std::filesystem::path& path) {
    int out_freq = 0, out_channels = 0;
    Uint16 out_format = 0;
    if (Mix_QuerySpec(&out_freq, &out_format, &out_channels) == 0) return nullptr;
    if (out_format != AUDIO_S16SYS || (out_channels != 1 && out_channels != 2)) return nullptr;
    SDL_AudioSpec wav{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &samples, &length)) return nullptr;
    const int ratio = wav.freq == out_freq ? 1 : wav.freq * 2 == out_freq ? 2 : 0;
    const int in_channels = wav.channels;
    if (wav.format != AUDIO_S16SYS || ratio == 0 || (in_channels != 1 && in_channels != 2)) {
        SDL_FreeWAV(samples);
        return nullptr;
    }
    const Sint16* in = reinterpret_cast<const Sint16*>(samples);
    const std::size_t frames = length / (2u * static_cast<Uint32>(in_channels));
    const std::size_t out_frames = frames * static_cast<std::size_t>(ratio);
    const std::size_t bytes = out_frames * static_cast<std::size_t>(out_channels) * 2;
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes ? bytes : 1));
    if (!out) {
        SDL_FreeWAV(samples);
        return nullptr;
    }
    // Sample `c` of frame `f` as the output's channels take it: mono spread to both, stereo mixed to one.
    auto sample = [&](std::size_t f, int c) -> int {
        f = std::min(f, frames - 1);
        if (in_channels == out_channels) return in[f * in_channels + c];
        if (in_channels == 1) return in[f];
        return (in[f * 2] + in[f * 2 + 1]) / 2;
    };
    for (std::size_t f = 0; f < out_frames; ++f) {
        const std::size_t from = f / static_cast<std::size_t>(ratio);
        const bool halfway = ratio == 2 && f % 2 == 1;
        for (int c = 0; c < out_channels; ++c) {
            const int v = halfway ? (sample(from, c) + sample(from + 1, c)) / 2 : sample(from, c);
            out[f * static_cast<std::size_t>(out_channels) + static_cast<std::size_t>(c)] = static_cast<Sint16>(v);
        }
    }
    SDL_FreeWAV(samples);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // the mixer frees the samples with the chunk
    return chunk;
}

}  // namespace

void AudioDevice::load_chunk(Clip& clip) {
    clip.chunk = quick_chunk(clip.path);
    if (clip.chunk) return;
    clip.chunk = Mix_LoadWAV(clip.path.c_str());
    if (!clip.chunk) {
        engine_log().warning("audio: mixer cannot use \"" + clip.path.string() + "\": " + sdl_error());
        return;
    }
    // The mixer converts a clip to the output format in a buffer sized for the widest step of the
    // conversion (16 times a mono 22 kHz clip) and keeps all of it; the sound needs only its own length.
    if (clip.chunk->allocated && clip.chunk->alen > 0)
        if (void* fitted = SDL_realloc(clip.chunk->abuf, clip.chunk->alen)) clip.chunk->abuf = static_cast<Uint8*>(fitted);
}

bool AudioDevice::read_clip(const std::filesystem::path& path, Clip& clip, std::string& reason) {
    std::error_code fs_error;
    if (!std::filesystem::exists(path, fs_error)) return reason = "sound file not found: \"" + path.string() + "\"", false;
    if (!std::filesystem::is_regular_file(path, fs_error)) return reason = "not a sound file: \"" + path.string() + "\"", false;

    // SDL's WAV reader needs no open device, so clips load (and have a length) without one.
    SDL_AudioSpec wav{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &samples, &length))
        return reason = "cannot read sound file \"" + path.string() + "\": " + sdl_error(), false;
    SDL_FreeWAV(samples);
    const Uint32 frame_bytes = SDL_AUDIO_BITSIZE(wav.format) / 8u * wav.channels;
    if (frame_bytes == 0 || wav.freq <= 0) return reason = "sound file \"" + path.string() + "\" has no usable format", false;
    const Uint32 frame_count = length / frame_bytes;
    if (frame_count == 0) return reason = "sound file \"" + path.string() + "\" holds no sound", false;

    clip.path = path;
    clip.duration = static_cast<double>(frame_count) / wav.freq;
    if (open_) {
        load_chunk(clip);
        if (!clip.chunk) return reason = "the mixer cannot use sound file \"" + path.string() + "\": " + sdl_error(), false;
    }
    return true;
}

ClipId AudioDevice::load_clip(const std::filesystem::path& path, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return ClipId{};
    };
    if (path.empty()) return fail("no sound file named");
    const std::filesystem::path key = cache_key(path);
    if (auto found = clips_by_path_.find(key); found != clips_by_path_.end()) return found->second;
    Clip clip;
    std::string reason;
    if (!read_clip(path, clip, reason)) return fail(std::move(reason));
    clips_.push_back(std::move(clip));
    const ClipId id{static_cast<std::uint32_t>(clips_.size())};
    clips_by_path_.emplace(key, id);
    if (error) error->clear();
    return id;
}

bool AudioDevice::reload_clip(const std::filesystem::path& path, std::string& error) {
    auto found = clips_by_path_.find(cache_key(path));
    if (found == clips_by_path_.end()) return true;  // never played: it is read when first asked for
    Clip fresh;
    if (!read_clip(path, fresh, error)) return false;
    const ClipId id = found->second;
    // Voices of the old sound end first: the mixer must not play a chunk that is being freed.
    for (std::uint32_t slot = 0; slot < voices_.size(); ++slot)
        if (voices_[slot].live && voices_[slot].clip == id) end_voice(slot);
    Clip& clip = clips_[id.value - 1];
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    clip = std::move(fresh);
    return true;
}

const AudioDevice::Clip* AudioDevice::find_clip(ClipId clip) const {
    if (!clip.valid() || clip.value > clips_.size()) return nullptr;
    return &clips_[clip.value - 1];
}

double AudioDevice::clip_duration_seconds(ClipId clip) const {
    const Clip* found = find_clip(clip);
    return found ? found->duration : 0.0;
}

AudioDevice::Voice* AudioDevice::find_voice(VoiceId voice) {
    if (!voice.valid() || voice.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[voice.slot];
    return v.live && v.generation == voice.generation ? &v : nullptr;
}

const AudioDevice::Voice* AudioDevice::find_voice(VoiceId voice) const {
    return const_cast<AudioDevice*>(this)->find_voice(voice);
}

std::uint32_t AudioDevice::take_free_slot() {
    for (std::uint32_t slot = 0; slot < voices_.size(); ++slot) {
        if (!voices_[slot].live) return slot;
    }
    voices_.emplace_back();
    if (open_ && Mix_AllocateChannels(-1) < static_cast<int>(voices_.size())) {
        Mix_AllocateChannels(static_cast<int>(voices_.size()));
    }
    return static_cast<std::uint32_t>(voices_.size() - 1);
}

VoiceId AudioDevice::play(ClipId clip, bool loop, float volume) {
    const Clip* found = find_clip(clip);
    if (!found) return {};
    const std::uint32_t slot = take_free_slot();
    Voice& v = voices_[slot];
    if (++v.generation == 0) v.generation = 1;
    v.live = true;
    v.clip = clip;
    v.loop = loop;
    v.paused = false;
    v.volume = unit_volume(volume);
    v.time = 0.0;
    if (open_ && found->chunk) {
        apply_volume(slot);  // before the first sample is mixed
        if (Mix_PlayChannel(static_cast<int>(slot), found->chunk, loop ? -1 : 0) < 0) {
            engine_log().warning("audio: cannot play \"" + found->path.string() + "\": " + sdl_error());
        }
    }
    return VoiceId{slot, v.generation};
}

void AudioDevice::pause(VoiceId voice) {
    Voice* v = find_voice(voice);
    if (!v || v->paused) return;
    v->paused = true;
    if (open_) Mix_Pause(static_cast<int>(voice.slot));
}

void AudioDevice::resume(VoiceId voice) {
    Voice* v = find_voice(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    if (open_) Mix_Resume(static_cast<int>(voice.slot));
}

void AudioDevice::stop(VoiceId voice) {
    if (find_voice(voice)) end_voice(voice.slot);
}

void AudioDevice::end_voice(std::uint32_t slot) {
    voices_[slot].live = false;
    voices_[slot].paused = false;
    if (open_) Mix_HaltChannel(static_cast<int>(slot));
}

bool AudioDevice::is_playing(VoiceId voice) const {
    const Voice* v = find_voice(voice);
    return v && !v->paused;
}

bool AudioDevice::is_paused(VoiceId voice) const {
    const Voice* v = find_voice(voice);
    return v && v->paused;
}

double AudioDevice::voice_time_seconds(VoiceId voice) const {
    const Voice* v = find_voice(voice);
    if (!v) return 0.0;
    const double duration = clip_duration_seconds(v->clip);
    return v->loop ? std::fmod(v->time, duration) : std::min(v->time, duration);
}

void AudioDevice::set_voice_volume(VoiceId voice, float volume) {
    Voice* v = find_voice(voice);
    if (!v) return;
    v->volume = unit_volume(volume);
    apply_volume(voice.slot);
}

float AudioDevice::voice_volume(VoiceId voice) const {
    const Voice* v = find_voice(voice);
    return v ? v->volume : 0.0f;
}

float AudioDevice::effective_volume(VoiceId voice) const {
    const Voice* v = find_voice(voice);
    return v ? v->volume * master_volume_ : 0.0f;
}

void AudioDevice::set_master_volume(float volume) {
    master_volume_ = unit_volume(volume);
    for (std::uint32_t slot = 0; slot < voices_.size(); ++slot) apply_volume(slot);
}

void AudioDevice::apply_volume(std::uint32_t slot) {
    if (!open_) return;
    const float volume = voices_[slot].volume * master_volume_;
    Mix_Volume(static_cast<int>(slot), static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void AudioDevice::advance(double seconds) {
    if (!(seconds > 0.0)) return;  // a clock does not run backwards; not-a-number is ignored
    for (std::uint32_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& v = voices_[slot];
        if (!v.live || v.paused) continue;
        v.time += seconds;
        if (!v.loop && v.time >= clip_duration_seconds(v.clip) - kClockTolerance) end_voice(slot);
    }
}

int AudioDevice::live_voice_count() const {
    int count = 0;
    for (const Voice& v : voices_) count += v.live ? 1 : 0;
    return count;
}

}  // namespace bakery
