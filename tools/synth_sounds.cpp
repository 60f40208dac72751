// Synthesises every sound the game plays and writes them as 16-bit mono PCM WAV files.
//
//   synth_sounds <output-folder>
//
// Nothing is recorded or downloaded: each sound is a few oscillators, filtered noise and envelopes.
// The output is the same on every run (fixed seeds, our own random generator, no library
// distributions), so the committed files can be regenerated and compared byte for byte.
//
// House rules for the sounds, for small ears:
// - effects peak at -6 dBFS, the music at -14 dBFS; the electric beater's hum is dense (its loudness
//   sits close to its peak), so it peaks lower, at -12 dBFS, to sound no louder than the rest;
// - every one-shot starts and ends at silence through a raised-cosine fade (no clicks);
// - loops are rendered on a circle (what rings past the end wraps round to the start, filters
//   run two laps), so the last sample flows into the first.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

int frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

Samples silence(double seconds) { return Samples(static_cast<std::size_t>(frames(seconds)), 0.0); }

double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// xorshift64*: small, fast and the same everywhere (std distributions are not).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    double unit() {  // [0, 1)
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
    }
    double signed_unit() { return 2.0 * unit() - 1.0; }

private:
    std::uint64_t state_;
};

// Rises from 0 to 1 over [0, length] along half a cosine.
double ramp(double t, double length) {
    if (length <= 0.0 || t >= length) return 1.0;
    if (t <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

// A struck envelope: soft attack, then exponential decay with time constant tau.
double strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    return ramp(t, attack) * std::exp(-std::max(0.0, t - attack) / tau);
}

// Fades a one-shot in and out so its first and last samples are silence.
void fade_edges(Samples& s, double attack, double release) {
    const int n = static_cast<int>(s.size());
    const int release_frames = std::min(n, frames(release));
    for (int i = 0; i < n; ++i) {
        s[i] *= ramp(static_cast<double>(i) / kRate, attack);
        const int from_end = n - 1 - i;
        if (from_end < release_frames) s[i] *= ramp(static_cast<double>(from_end) / kRate, release);
    }
}

void normalise(Samples& s, double peak_dbfs) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak == 0.0) return;
    const double gain = std::pow(10.0, peak_dbfs / 20.0) / peak;
    for (double& v : s) v *= gain;
}

// Adds x at position i of a loop: what rings past the end wraps round to the start.
void add_wrapped(Samples& s, long i, double x) {
    const long n = static_cast<long>(s.size());
    s[static_cast<std::size_t>(((i % n) + n) % n)] += x;
}

// A second-order filter section (the usual cookbook forms), direct form I so the
// coefficients may change from one sample to the next.
class Biquad {
public:
    void bandpass(double hz, double q) {
        const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
        set(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    }
    void lowpass(double hz, double q) {
        const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
        set((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    }
    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2) {
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = a1 / a0;
        a2_ = a2 / a0;
    }
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// White noise through a band-pass filter, `seconds` long.
Samples band_noise(double seconds, double hz, double q, std::uint64_t seed) {
    Random random(seed);
    Biquad filter;
    filter.bandpass(hz, q);
    Samples s = silence(seconds);
    for (double& v : s) v = filter.process(random.signed_unit());
    return s;
}

// Band-passed noise for a loop: the filter runs two laps over the same noise and the second
// lap is kept, so the filter's state at the start is the state it has at the end.
Samples looped_band_noise(double seconds, double hz, double q, std::uint64_t seed) {
    Random random(seed);
    Samples white = silence(seconds);
    for (double& v : white) v = random.signed_unit();
    Biquad filter;
    filter.bandpass(hz, q);
    for (double v : white) filter.process(v);
    Samples s(white.size());
    for (std::size_t i = 0; i < white.size(); ++i) s[i] = filter.process(white[i]);
    return s;
}

// A sine whose frequency glides exponentially from f0 to f1 over `glide` seconds, shaped by a
// struck envelope, added into s from `start` on.
void add_glide(Samples& s, double start, double length, double f0, double f1, double glide, double amp,
               double attack, double tau) {
    double phase = 0.0;
    const int first = frames(start);
    const int count = frames(length);
    for (int k = 0; k < count && first + k < static_cast<int>(s.size()); ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double f = t < glide ? f0 * std::pow(f1 / f0, t / glide) : f1;
        s[first + k] += amp * strike(t, attack, tau) * std::sin(phase);
        phase += kTwoPi * f / kRate;
    }
}

// A bell: inharmonic partials, the higher ones dying sooner.
void add_bell(Samples& s, double start, double hz, double amp, double tau) {
    struct Partial { double ratio, gain, tau_scale; };
    static constexpr Partial partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {2.76, 0.3, 0.45}, {4.07, 0.16, 0.3}, {5.4, 0.08, 0.2}};
    const int first = frames(start);
    for (int i = first; i < static_cast<int>(s.size()); ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        double v = 0.0;
        for (const Partial& p : partials) v += p.gain * strike(t, 0.002, tau * p.tau_scale) * std::sin(kTwoPi * hz * p.ratio * t);
        s[i] += amp * v;
    }
}

// A soft mallet note (a warm marimba-like tone), added into s from `start` on.
void add_mallet(Samples& s, double start, double hz, double amp, double tau) {
    const int first = frames(start);
    const int count = frames(tau * 6.0);
    for (int k = 0; k < count && first + k < static_cast<int>(s.size()); ++k) {
        const double t = static_cast<double>(k) / kRate;
        const double body = std::sin(kTwoPi * hz * t) * strike(t, 0.004, tau);
        const double overtone = 0.25 * std::sin(kTwoPi * hz * 3.9 * t) * strike(t, 0.002, tau * 0.2);
        s[first + k] += amp * (body + overtone);
    }
}

// --- The sounds -------------------------------------------------------------------------------

// An ingredient lands in the bowl: a soft, round plop.
Samples drop() {
    Samples s = silence(0.28);
    add_glide(s, 0.0, 0.28, 520.0, 140.0, 0.09, 1.0, 0.003, 0.06);
    add_glide(s, 0.0, 0.28, 1040.0, 280.0, 0.09, 0.15, 0.002, 0.03);
    Samples thud = band_noise(0.28, 300.0, 0.7, 11);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.5 * thud[i] * strike(static_cast<double>(i) / kRate, 0.002, 0.025);
    fade_edges(s, 0.002, 0.05);
    return s;
}

// Missed the bowl, first of three: a gentle slide down, like a soft whistle.
Samples miss1() {
    Samples s = silence(0.34);
    add_glide(s, 0.0, 0.34, 880.0, 520.0, 0.26, 1.0, 0.02, 0.2);
    add_glide(s, 0.0, 0.34, 1760.0, 1040.0, 0.26, 0.12, 0.02, 0.12);
    fade_edges(s, 0.02, 0.08);
    return s;
}

// Missed the bowl, second: two soft mallet notes falling a minor third ("uh-oh").
Samples miss2() {
    Samples s = silence(0.44);
    add_mallet(s, 0.0, midi_hz(79), 1.0, 0.09);   // G5
    add_mallet(s, 0.16, midi_hz(76), 1.0, 0.12);  // E5
    fade_edges(s, 0.004, 0.06);
    return s;
}

// Missed the bowl, third: a low, springy boing.
Samples miss3() {
    Samples s = silence(0.42);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double wobble = 1.0 + 0.09 * std::exp(-t / 0.16) * std::sin(kTwoPi * 13.0 * t);
        const double f = 260.0 * wobble * (1.0 + 0.15 * std::exp(-t / 0.03));
        s[i] = strike(t, 0.006, 0.14) * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
        phase += kTwoPi * f / kRate;
    }
    fade_edges(s, 0.006, 0.08);
    return s;
}

// A button or tool is pressed: a short, soft wooden tick.
Samples click() {
    Samples s = silence(0.07);
    add_glide(s, 0.0, 0.07, 1500.0, 1500.0, 0.0, 0.7, 0.0015, 0.010);
    add_glide(s, 0.0, 0.07, 900.0, 900.0, 0.0, 0.5, 0.0015, 0.015);
    Samples tap = band_noise(0.07, 2500.0, 1.0, 23);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.4 * tap[i] * strike(static_cast<double>(i) / kRate, 0.001, 0.003);
    fade_edges(s, 0.0015, 0.02);
    return s;
}

// An item is picked up: a little rising bip.
Samples item_down() {
    Samples s = silence(0.15);
    add_glide(s, 0.0, 0.15, 600.0, 950.0, 0.06, 1.0, 0.005, 0.045);
    add_glide(s, 0.0, 0.15, 1200.0, 1900.0, 0.06, 0.2, 0.005, 0.03);
    fade_edges(s, 0.005, 0.04);
    return s;
}

// The hand whisk, looping: swishes of the wires through batter, eight strokes in two seconds,
// with a faint tick of wire on bowl at each turn.
Samples beater() {
    constexpr double length = 2.0;
    constexpr int strokes = 8;
    Samples swish = looped_band_noise(length, 2800.0, 0.9, 31);
    Samples slosh = looped_band_noise(length, 450.0, 0.8, 37);
    Samples s = silence(length);
    const long n = static_cast<long>(s.size());
    const double stroke = length / strokes;
    for (int k = 0; k < strokes; ++k) {
        const double strength = (k % 2 == 0) ? 1.0 : 0.75;
        const long begin = frames(k * stroke);
        for (long j = 0; j < n; ++j) {  // one stroke's envelope over the whole circle
            const double t = static_cast<double>(j) / kRate;
            const double env = strength * strike(t, 0.05, 0.07);
            if (env < 1e-6 && t > 0.05) break;
            const long i = (begin + j) % n;
            s[i] += env * (swish[i] + 0.8 * slosh[i]);
        }
        for (long j = 0; j < frames(0.03); ++j) {
            const double t = static_cast<double>(j) / kRate;
            add_wrapped(s, begin + j, 0.08 * strength * strike(t, 0.0005, 0.006) * std::sin(kTwoPi * 4200.0 * t));
        }
    }
    return s;
}

// The electric beater, looping: a soft motor hum with a gentle whirr. Every frequency is a whole
// number of hertz, so one second holds whole cycles and the loop closes on itself.
Samples electric_beater() {
    constexpr double length = 1.0;
    Samples whirr = looped_band_noise(length, 1500.0, 1.2, 41);
    Samples s = silence(length);
    static constexpr double harmonics[] = {1.0, 0.5, 0.25, 0.12, 0.06};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double hum = 0.0;
        for (int h = 0; h < 5; ++h) hum += harmonics[h] * std::sin(kTwoPi * 140.0 * (h + 1) * t);
        const double wobble = 1.0 + 0.12 * std::sin(kTwoPi * 6.0 * t);
        s[i] = wobble * (hum + 0.08 * std::sin(kTwoPi * 840.0 * t) + 0.6 * whirr[i]);
    }
    return s;
}

// Batter poured from the bowl into the pan: a thick flow with a few slow bubbles.
Samples pour() {
    constexpr double length = 1.4;
    Samples s = band_noise(length, 380.0, 0.6, 53);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] *= 0.8 + 0.2 * std::sin(kTwoPi * 3.0 * t);
    }
    Random random(59);
    for (int k = 0; k < 9; ++k) {
        const double at = 0.08 + k * 0.14 + 0.05 * random.unit();
        const double from = 180.0 + 80.0 * random.unit();
        add_glide(s, at, 0.12, from, from * 1.8, 0.05, 0.5, 0.004, 0.03);
    }
    fade_edges(s, 0.12, 0.3);
    return s;
}

// The oven: ten seconds of a warm hum with a fan and a ticking timer, then a ding just before the end.
// The oven sound is stopped ten seconds after the oven is switched on, so the ding rings out first.
Samples oven() {
    constexpr double length = 10.0;
    Samples fan = band_noise(length, 700.0, 0.5, 61);
    Samples s = silence(length);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hum = std::sin(kTwoPi * 60.0 * t) + 0.6 * std::sin(kTwoPi * 120.0 * t) + 0.2 * std::sin(kTwoPi * 180.0 * t);
        const double level = ramp(t, 0.5) * (1.0 - ramp(t - 8.6, 0.6));
        s[i] = 0.3 * level * (hum + 0.5 * fan[i]) * (1.0 + 0.05 * std::sin(kTwoPi * 0.7 * t));
    }
    for (double at = 0.5; at < 8.6; at += 0.5) add_glide(s, at, 0.03, 2500.0, 2500.0, 0.0, 0.12, 0.0005, 0.004);
    add_bell(s, 9.0, midi_hz(88), 1.0, 0.3);  // E6
    fade_edges(s, 0.5, 0.25);
    return s;
}

// The ding alone: the cake is ready.
Samples oven_ding() {
    Samples s = silence(1.2);
    add_bell(s, 0.0, midi_hz(88), 1.0, 0.3);
    fade_edges(s, 0.002, 0.2);
    return s;
}

// The knife slices through the cake: a soft rising shh, then a light tok on the board.
Samples knife_cut() {
    constexpr double length = 0.36;
    Random random(71);
    Biquad filter;
    Samples s = silence(length);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        filter.bandpass(3000.0 * std::pow(2.0, t / 0.25), 0.8);
        const double env = ramp(t, 0.06) * (1.0 - ramp(t - 0.15, 0.1));
        s[i] = 0.8 * env * filter.process(random.signed_unit());
    }
    add_glide(s, 0.24, 0.12, 200.0, 170.0, 0.03, 0.6, 0.002, 0.03);
    fade_edges(s, 0.004, 0.05);
    return s;
}

// An egg cracks on the bowl: a few tiny crackles over a soft tok.
Samples crack() {
    constexpr double length = 0.22;
    Samples s = silence(length);
    add_glide(s, 0.0, length, 700.0, 480.0, 0.03, 0.6, 0.001, 0.02);
    Samples crackle = band_noise(length, 2600.0, 1.1, 83);
    static constexpr double at[] = {0.0, 0.013, 0.031, 0.047, 0.07};
    static constexpr double gain[] = {1.0, 0.7, 0.8, 0.5, 0.35};
    for (int k = 0; k < 5; ++k) {
        const int first = frames(at[k]);
        for (int i = first; i < static_cast<int>(s.size()); ++i) {
            const double t = static_cast<double>(i - first) / kRate;
            s[i] += 1.6 * gain[k] * crackle[i] * strike(t, 0.0005, 0.005);
        }
    }
    fade_edges(s, 0.001, 0.05);
    return s;
}

// Cream squeezed from the bag: a soft, squishy pfff.
Samples cream() {
    constexpr double length = 0.45;
    Random random(97);
    Biquad filter;
    filter.lowpass(1200.0, 0.9);
    Samples s = silence(length);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = ramp(t, 0.05) * (1.0 - ramp(t - 0.25, 0.17)) * (1.0 + 0.3 * std::sin(kTwoPi * 18.0 * t));
        s[i] = env * filter.process(random.signed_unit());
    }
    add_glide(s, 0.0, length, 220.0, 150.0, 0.35, 0.25, 0.04, 0.2);
    fade_edges(s, 0.02, 0.06);
    return s;
}

// A step is done: a bright, rising sparkle.
Samples sparkle() {
    Samples s = silence(0.9);
    static constexpr int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int k = 0; k < 4; ++k) add_bell(s, k * 0.085, midi_hz(notes[k]), 0.6, 0.18);
    Random random(101);
    for (int k = 0; k < 10; ++k) {
        const double at = 0.05 + 0.06 * k + 0.03 * random.unit();
        const double hz = 3000.0 + 3000.0 * random.unit();
        add_glide(s, at, 0.12, hz, hz, 0.0, 0.12, 0.001, 0.025);
    }
    fade_edges(s, 0.002, 0.25);
    return s;
}

// A light, bubbly pop.
Samples pop() {
    Samples s = silence(0.12);
    add_glide(s, 0.0, 0.12, 350.0, 1100.0, 0.035, 1.0, 0.002, 0.025);
    fade_edges(s, 0.002, 0.03);
    return s;
}

// --- The tasting friend: no words, only happy noises ---------------------------------------

// A bite: two soft, low munches.
Samples friend_nom() {
    Samples s = silence(0.42);
    for (int k = 0; k < 2; ++k) {
        const double at = 0.02 + 0.2 * k;
        add_glide(s, at, 0.18, 260.0, 180.0, 0.12, 1.0, 0.006, 0.05);
        Samples crunch = band_noise(0.18, 900.0 + 300.0 * k, 1.2, 301 + k);
        const int first = frames(at);
        for (std::size_t i = 0; i < crunch.size() && first + i < s.size(); ++i)
            s[first + i] += 0.35 * crunch[i] * strike(static_cast<double>(i) / kRate, 0.002, 0.03);
    }
    fade_edges(s, 0.003, 0.05);
    return s;
}

// A giggle: five quick little chirps, each rising and falling, the last ones softer.
Samples friend_giggle() {
    Samples s = silence(0.7);
    for (int k = 0; k < 5; ++k) {
        const double at = 0.02 + 0.12 * k;
        const double amp = 1.0 - 0.12 * k;
        add_glide(s, at, 0.06, 820.0, 1150.0, 0.05, amp, 0.006, 0.03);
        add_glide(s, at + 0.05, 0.06, 1150.0, 760.0, 0.05, 0.7 * amp, 0.004, 0.025);
    }
    fade_edges(s, 0.003, 0.08);
    return s;
}

// A cheer: a bright rising whoop and a bell on top.
Samples friend_cheer() {
    Samples s = silence(0.6);
    add_glide(s, 0.0, 0.35, 520.0, 1250.0, 0.25, 1.0, 0.02, 0.15);
    add_glide(s, 0.0, 0.35, 1040.0, 2500.0, 0.25, 0.15, 0.02, 0.1);
    add_bell(s, 0.24, midi_hz(91), 0.35, 0.12);  // G6
    fade_edges(s, 0.003, 0.15);
    return s;
}

// A happy spin: a long "wheee" that swoops up.
Samples friend_whee() {
    Samples s = silence(0.8);
    add_glide(s, 0.0, 0.8, 420.0, 1400.0, 0.6, 1.0, 0.03, 0.4);
    add_glide(s, 0.0, 0.8, 840.0, 2800.0, 0.6, 0.12, 0.03, 0.3);
    fade_edges(s, 0.01, 0.2);
    return s;
}

// Licking the lips: a wet, soft sweep of noise, low to high.
Samples friend_slurp() {
    Samples s = silence(0.5);
    Random random(331);
    Biquad filter;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        filter.bandpass(500.0 * std::pow(3.6, t / 0.5), 3.0);
        s[i] = filter.process(random.signed_unit()) * strike(t, 0.05, 0.2);
    }
    add_glide(s, 0.05, 0.3, 300.0, 520.0, 0.3, 0.4, 0.03, 0.12);
    fade_edges(s, 0.01, 0.12);
    return s;
}

// The background music: eight bars in C major at 120 beats a minute (sixteen seconds), a mallet
// melody over soft pad chords and a plucked bass. Every note is added on the circle, so the
// tails of the last bar ring on into the first and the loop has no seam.
Samples music() {
    constexpr double beat = 0.5;
    constexpr int bars = 8;
    Samples s = silence(bars * 4 * beat);

    // Melody: start beat, length in beats, note.
    struct Note { double at, beats; int note; };
    static constexpr Note melody[] = {
        {0, 1, 72},  {1, 1, 76},  {2, 1, 79},  {3, 1, 76},   // C:  C E G E
        {4, 1, 74},  {5, 1, 79},  {6, 2, 71},                // G:  D G B
        {8, 1, 72},  {9, 1, 76},  {10, 1, 81}, {11, 1, 79},  // Am: C E A G
        {12, 1, 77}, {13, 1, 76}, {14, 2, 74},               // F:  F E D
        {16, 1, 76}, {17, 1, 79}, {18, 1, 84}, {19, 1, 79},  // C:  E G C G
        {20, 1, 77}, {21, 1, 74}, {22, 1, 71}, {23, 1, 74},  // G:  F D B D
        {24, 1, 81}, {25, 1, 77}, {26, 1, 74}, {27, 1, 71},  // F, G: A F D B
        {28, 3, 72},                                          // C:  C
    };
    // Chords: start beat, length in beats, three notes.
    struct Chord { double at, beats; int notes[3]; };
    static constexpr Chord chords[] = {
        {0, 4, {60, 64, 67}},  {4, 4, {59, 62, 67}},  {8, 4, {57, 60, 64}},  {12, 4, {57, 60, 65}},
        {16, 4, {60, 64, 67}}, {20, 4, {59, 62, 67}}, {24, 2, {57, 60, 65}}, {26, 2, {59, 62, 67}},
        {28, 4, {60, 64, 67}},
    };
    static constexpr int bass_roots[] = {48, 43, 45, 41, 48, 43, 41, 48};  // C G A F C G F C

    auto add_note = [&](double at, double seconds, const std::function<double(double)>& voice) {
        const long first = frames(at);
        for (long k = 0; k < frames(seconds); ++k) add_wrapped(s, first + k, voice(static_cast<double>(k) / kRate));
    };

    for (const Note& n : melody) {
        const double hz = midi_hz(n.note);
        const double held = n.beats * beat;
        add_note(n.at * beat, held + 0.6, [=](double t) {
            const double env = strike(t, 0.008, 0.45) * (1.0 - ramp(t - held, 0.5));
            return env * (std::sin(kTwoPi * hz * t) + 0.2 * std::sin(kTwoPi * 2.0 * hz * t) * std::exp(-t / 0.15));
        });
    }
    for (const Chord& c : chords) {
        const double held = c.beats * beat;
        for (int note : c.notes) {
            const double hz = midi_hz(note);
            add_note(c.at * beat, held + 0.4, [=](double t) {
                const double env = ramp(t, 0.25) * (1.0 - ramp(t - held, 0.4));
                return 0.13 * env * (std::sin(kTwoPi * hz * t) + std::sin(kTwoPi * hz * 1.002 * t));
            });
        }
    }
    for (int bar = 0; bar < bars; ++bar) {
        const double hz = midi_hz(bass_roots[bar]);
        for (int half = 0; half < 2; ++half) {
            const double root_hz = (bar == 6 && half == 1) ? midi_hz(43) : hz;  // the G of bar seven
            add_note((bar * 4 + half * 2) * beat, 1.4, [=](double t) {
                const double env = strike(t, 0.006, 0.35) * (1.0 - ramp(t - 0.9, 0.5));
                return 0.45 * env * (std::sin(kTwoPi * root_hz * t) + 0.25 * std::sin(kTwoPi * 2.0 * root_hz * t));
            });
        }
    }
    return s;
}

// --- Output -----------------------------------------------------------------------------------

void put_u16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put_u32(std::string& out, std::uint32_t v) {
    put_u16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

bool write_wav(const std::filesystem::path& path, const Samples& s) {
    const auto data_bytes = static_cast<std::uint32_t>(s.size() * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    put_u32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_u32(out, 16);         // format chunk size
    put_u16(out, 1);          // PCM
    put_u16(out, 1);          // mono
    put_u32(out, kRate);      // frames per second
    put_u32(out, kRate * 2);  // bytes per second
    put_u16(out, 2);          // bytes per frame
    put_u16(out, 16);         // bits per sample
    out += "data";
    put_u32(out, data_bytes);
    for (double v : s) {
        const long q = std::clamp(std::lround(v * 32767.0), -32768L, 32767L);
        put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

struct SoundRecipe {
    const char* file;
    Samples (*make)();
    double peak_dbfs;
};

constexpr double kEffectPeak = -6.0;
constexpr double kHumPeak = -12.0;
constexpr double kMusicPeak = -14.0;

constexpr SoundRecipe kSounds[] = {
    {"drop.wav", drop, kEffectPeak},
    {"miss1.wav", miss1, kEffectPeak},
    {"miss2.wav", miss2, kEffectPeak},
    {"miss3.wav", miss3, kEffectPeak},
    {"click.wav", click, kEffectPeak},
    {"item_down.wav", item_down, kEffectPeak},
    {"beater.wav", beater, kEffectPeak},
    {"electric_beater.wav", electric_beater, kHumPeak},
    {"pour.wav", pour, kEffectPeak},
    {"oven.wav", oven, kEffectPeak},
    {"oven_ding.wav", oven_ding, kEffectPeak},
    {"knife_cut.wav", knife_cut, kEffectPeak},
    {"crack.wav", crack, kEffectPeak},
    {"cream.wav", cream, kEffectPeak},
    {"sparkle.wav", sparkle, kEffectPeak},
    {"pop.wav", pop, kEffectPeak},
    {"friend_nom.wav", friend_nom, kEffectPeak},
    {"friend_giggle.wav", friend_giggle, kEffectPeak},
    {"friend_cheer.wav", friend_cheer, kEffectPeak},
    {"friend_whee.wav", friend_whee, kEffectPeak},
    {"friend_slurp.wav", friend_slurp, kEffectPeak},
    {"music.wav", music, kMusicPeak},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "synth_sounds: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const SoundRecipe& recipe : kSounds) {
        Samples s = recipe.make();
        normalise(s, recipe.peak_dbfs);
        const std::filesystem::path path = folder / recipe.file;
        if (!write_wav(path, s)) {
            std::fprintf(stderr, "synth_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-20s %6.3f s  %+5.1f dBFS\n", recipe.file, static_cast<double>(s.size()) / kRate, recipe.peak_dbfs);
    }
    return 0;
}
