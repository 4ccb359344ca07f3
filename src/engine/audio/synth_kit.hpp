#pragma once
// The small toolbox the built-in sound clips are made with: a repeatable noise source, a table
// sine, filters, envelopes and a note writer. Everything is deterministic, so every start-up
// builds bit-identical clips, and cheap, so building all of them stays well inside a frame.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/clip_synth.hpp"

namespace seabed::synth {

inline constexpr int kRate = 44100;

int Samples(double seconds);

// The shapes of the clips the recipes build: a buffer of `seconds`, and a texture of `seconds`
// closed into a loop by SeamLoop over `fadeSeconds` more.
ClipShape OneShotShape(double seconds);
ClipShape LoopShape(double seconds);
ClipShape SeamedLoopShape(double seconds, double fadeSeconds);

// xorshift32: the same sequence on every platform and standard library.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Unit();     // [0, 1)
    float Bipolar();  // [-1, 1)

private:
    std::uint32_t state_;
};

namespace detail {
inline constexpr int kSineSize = 4096;

// sin(2πx) for x in [0, 1), by Taylor series on a quarter wave: std::sin is not constexpr.
constexpr double ConstexprSine(double x) {
    constexpr double kPi = 3.14159265358979323846;
    double sign = 1.0;
    if (x >= 0.5) {
        x -= 0.5;
        sign = -1.0;
    }
    if (x > 0.25) x = 0.5 - x;
    const double a = 2.0 * kPi * x;
    double term = a;
    double sum = a;
    for (int n = 1; n < 12; ++n) {
        term *= -a * a / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sign * sum;
}

// One extra entry repeats the first, so interpolation never wraps.
inline constexpr std::array<float, kSineSize + 1> kSineTable = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i < kSineSize; ++i)
        t[i] = static_cast<float>(ConstexprSine(double(i) / kSineSize));
    t[kSineSize] = t[0];
    return t;
}();
}  // namespace detail

// sin(2π·phase) for a phase already in [0, 1).
inline float UnitSine(double phase) {
    const double pos = phase * detail::kSineSize;
    const int i = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i);
    return detail::kSineTable[i] + (detail::kSineTable[i + 1] - detail::kSineTable[i]) * frac;
}

// The fractional part; cheaper than std::floor, which is a library call on baseline x86-64.
inline double Wrap(double phase) {
    double f = phase - static_cast<double>(static_cast<std::int64_t>(phase));
    return f < 0.0 ? f + 1.0 : f;
}

// sin(2π·phase); phase in cycles, any finite value.
inline float Sine(double phase) { return UnitSine(Wrap(phase)); }

// One period of a harmonic stack, read by phase: a rich periodic tone for one lookup a sample.
class Wavetable {
public:
    // weights[k] and offsets[k] (in cycles) for harmonic k; index 0 is unused.
    Wavetable(const float* weights, const double* offsets, int highest);
    float At(double phase) const;  // phase in cycles, any finite value

private:
    std::vector<float> table_;
};

enum class Wave { Sine, Soft, Square, Saw };

class OnePole {
public:
    explicit OnePole(double cutoffHz);
    void SetCutoff(double cutoffHz);
    float Low(float x);
    float High(float x) { return x - Low(x); }

private:
    float a_ = 0.0f;
    float y_ = 0.0f;
};

// A resonant band-pass (constant peak gain).
class BandPass {
public:
    BandPass(double centreHz, double q);
    void Tune(double centreHz);
    float Process(float x);

private:
    double q_;
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

float SoftClip(float x);

struct Note {
    double start = 0.0;   // seconds
    double length = 0.2;  // seconds the note sounds, release included
    double freq = 440.0;
    double freqEnd = 0.0;  // glide target (exponential); 0 holds `freq`
    float amp = 0.5f;
    double attack = 0.005;  // seconds of linear rise
    double decay = 0.1;     // time constant of the exponential fall after the attack
    Wave wave = Wave::Sine;
};

// Adds the note into `out`. With `wrap`, samples past the end continue at the start, which
// makes a looped pattern seamless however long its last notes ring.
void AddNote(std::vector<float>& out, const Note& note, bool wrap);

struct NoiseHit {
    double start = 0.0;   // seconds
    double length = 0.1;  // seconds
    double decay = 0.03;  // time constant of the exponential fall
    float amp = 0.5f;
    double lowCut = 20.0;      // high-pass corner, Hz
    double highCut = 16000.0;  // low-pass corner, Hz
};

// Adds a filtered noise burst (clicks, hats, snares, crunches) into `out`.
void AddNoiseHit(std::vector<float>& out, const NoiseHit& hit, Rng& rng, bool wrap);

// Turns L + fade samples of a steady texture into a seamless loop of L samples: the extra tail
// is cross-faded into the head, so the last sample runs on into the first as in the original.
void SeamLoop(std::vector<float>& samples, int fade);

// A feedback echo on a loop, in its steady state: the echoes of the last notes sound over the
// first ones, as they would on the second time round.
void LoopEcho(std::vector<float>& loop, int delay, float feedback);

// Scales so the largest magnitude is `peak` (a silent buffer is left alone).
void Normalize(std::vector<float>& samples, float peak);

std::shared_ptr<const AudioClip> MakeClip(std::string name, std::vector<float> samples,
                                          bool loopable);

}  // namespace seabed::synth
