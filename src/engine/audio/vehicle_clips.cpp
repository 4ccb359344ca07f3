#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/clip_recipes.hpp"
#include "engine/audio/synth_kit.hpp"

namespace seabed::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::vector<float> Buffer(double seconds) { return std::vector<float>(Samples(seconds), 0.0f); }

// The steady textures (nitro, surfaces, skid) are a second long, closed over a tenth more.
constexpr double kTextureSeconds = 1.0;
constexpr double kTextureFade = 0.1;
constexpr double kSkidFade = 0.15;
constexpr double kEngineLoopSeconds = 0.5;  // every multiple of 2 Hz completes in it
constexpr double kGearShiftSeconds = 0.32;
constexpr double kSirenPeriod = 2.0;
constexpr double kCrashSeconds = 0.7;

// Filtered noise, L + fade samples long, for SeamLoop to close.
template <typename Shape>
std::vector<float> NoiseLoop(double seconds, double fadeSeconds, std::uint32_t seed,
                             Shape&& shape) {
    std::vector<float> out(Samples(seconds + fadeSeconds), 0.0f);
    Rng rng(seed);
    for (int i = 0; i < static_cast<int>(out.size()); ++i) out[i] = shape(i, rng);
    SeamLoop(out, Samples(fadeSeconds));
    return out;
}

struct EngineVoice {
    const char* name;
    int fundamental;  // Hz; a multiple of 4 so the half-rate firing rumble fits the loop too
    int harmonics;
    float brightness;  // harmonic k weighs 1 / k^brightness
    float rumble;      // depth of the half-rate beat of the firing order
    float drive;       // saturation: grit at higher revs
    float breath;      // share of intake noise
    std::uint32_t seed;
};

// An engine layer: a harmonic stack on whole cycles of the loop, so the loop is seamless and
// stays so at any playback pitch.
std::shared_ptr<const AudioClip> EngineLayer(const EngineVoice& v) {
    const int n = Samples(kEngineLoopSeconds);
    Rng rng(v.seed);
    double offsets[32] = {};
    float weights[32] = {};
    for (int k = 1; k <= v.harmonics && k < 32; ++k) {
        offsets[k] = rng.Unit();
        // Odd orders a little louder: the hollow bark of a four-stroke.
        weights[k] = (k % 2 ? 1.0f : 0.7f) / std::pow(static_cast<float>(k), v.brightness);
    }
    auto noise =
        NoiseLoop(kEngineLoopSeconds, 0.05, v.seed ^ 0x5A5Au,
                  [lp = OnePole(900.0)](int, Rng& r) mutable { return lp.Low(r.Bipolar()); });
    const Wavetable stack(weights, offsets, std::min(v.harmonics, 31));
    const double cyclesPerSample = static_cast<double>(v.fundamental) / kRate;
    std::vector<float> out(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        const double phase = cyclesPerSample * i;
        const float beat = 1.0f + v.rumble * Sine(phase * 0.5);
        const float firing = 0.6f + 0.4f * Sine(phase);
        out[i] = SoftClip(v.drive * beat * (stack.At(phase) + v.breath * 4.0f * firing * noise[i]));
    }
    Normalize(out, 0.6f);
    return MakeClip(v.name, std::move(out), true);
}

std::shared_ptr<const AudioClip> NitroLoop() {
    auto out = NoiseLoop(kTextureSeconds, kTextureFade, 51,
                         [band = BandPass(1800, 0.7), hiss = OnePole(5000), roar = OnePole(180)](
                             int, Rng& r) mutable {
                             const float x = r.Bipolar();
                             return band.Process(x) + 0.3f * hiss.High(x) + 2.0f * roar.Low(x);
                         });
    Normalize(out, 0.6f);
    return MakeClip("nitroLoop", std::move(out), true);
}

std::shared_ptr<const AudioClip> GearShift() {
    auto out = Buffer(kGearShiftSeconds);
    Rng rng(61);
    AddNoiseHit(out, {.length = 0.06, .decay = 0.02, .amp = 0.8f, .highCut = 1200}, rng, false);
    AddNote(
        out,
        {.length = 0.12, .freq = 140, .freqEnd = 70, .amp = 0.8f, .attack = 0.001, .decay = 0.04},
        false);
    // The air valve's hiss after the clunk.
    AddNoiseHit(out, {.start = 0.05, .length = 0.27, .decay = 0.08, .amp = 0.35f, .lowCut = 3500},
                rng, false);
    Normalize(out, 0.8f);
    return MakeClip("gearShift", std::move(out), false);
}

std::shared_ptr<const AudioClip> Skid() {
    struct Screech {
        BandPass a{1100, 14}, b{1650, 14}, c{2500, 10};
        OnePole hiss{6000};
        float Next(int i, Rng& r) {
            if (i % 32 == 0) {
                // The tyre squeal wavers as the rubber grips and slips.
                const double t = static_cast<double>(i) / kRate;
                const double wobble =
                    1.0 + 0.03 * std::sin(kTwoPi * 3.0 * t) + 0.02 * std::sin(kTwoPi * 7.3 * t);
                a.Tune(1100 * wobble);
                b.Tune(1650 * wobble);
                c.Tune(2500 * wobble);
            }
            const float x = r.Bipolar();
            return a.Process(x) + 0.7f * b.Process(x) + 0.4f * c.Process(x) + 0.05f * hiss.High(x);
        }
    };
    auto out = NoiseLoop(kTextureSeconds, kSkidFade, 71,
                         [s = Screech()](int i, Rng& r) mutable { return s.Next(i, r); });
    Normalize(out, 0.6f);
    return MakeClip("skid", std::move(out), true);
}

std::shared_ptr<const AudioClip> SurfaceRoad() {
    auto out = NoiseLoop(kTextureSeconds, kTextureFade, 81,
                         [a = OnePole(350), b = OnePole(350)](int, Rng& r) mutable {
                             return b.Low(a.Low(r.Bipolar()));
                         });
    Normalize(out, 0.5f);
    return MakeClip("surfaceRoad", std::move(out), true);
}

// A slowly wandering level: rustle, grains.
struct Flutter {
    int period;
    float depth;
    float level = 1.0f, target = 1.0f;
    float Next(int i, Rng& r) {
        if (i % period == 0) target = 1.0f - depth * r.Unit();
        level += (target - level) * 0.002f;
        return level;
    }
};

std::shared_ptr<const AudioClip> SurfaceGrass() {
    auto out = NoiseLoop(
        kTextureSeconds, kTextureFade, 91,
        [hp = OnePole(1500), lp = OnePole(5000), f = Flutter{Samples(0.02), 0.9f}](
            int i, Rng& r) mutable { return f.Next(i, r) * lp.Low(hp.High(r.Bipolar())); });
    Normalize(out, 0.5f);
    return MakeClip("surfaceGrass", std::move(out), true);
}

// Short bursts scattered at random, for the grainy surfaces.
struct Grains {
    double meanGap;  // samples
    double decay;    // per-sample factor
    float env = 0.0f;
    int next = 0;
    float Next(int i, Rng& r) {
        if (i >= next) {
            env = 0.5f + 0.5f * r.Unit();
            next = i + 1 + static_cast<int>(meanGap * (0.3 + 1.4 * r.Unit()));
        }
        env *= static_cast<float>(decay);
        return env;
    }
};

std::shared_ptr<const AudioClip> SurfaceSand() {
    auto out = NoiseLoop(
        kTextureSeconds, kTextureFade, 101,
        [band = BandPass(3000, 0.8), g = Grains{0.004 * kRate, std::exp(-1.0 / (0.002 * kRate))}](
            int i, Rng& r) mutable {
            const float x = r.Bipolar();
            return band.Process(x) * (0.35f + g.Next(i, r));
        });
    Normalize(out, 0.5f);
    return MakeClip("surfaceSand", std::move(out), true);
}

std::shared_ptr<const AudioClip> SurfaceSnow() {
    auto out = NoiseLoop(
        kTextureSeconds, kTextureFade, 111,
        [lp = OnePole(2000), hp = OnePole(200),
         g = Grains{0.045 * kRate, std::exp(-1.0 / (0.015 * kRate))}](int i, Rng& r) mutable {
            const float x = lp.Low(hp.High(r.Bipolar()));
            return x * (0.15f + 2.0f * g.Next(i, r));
        });
    Normalize(out, 0.5f);
    return MakeClip("surfaceSnow", std::move(out), true);
}

// A wail from 600 to 1300 Hz and back. The mean pitch times the period is a whole number of
// cycles, so the tone's phase also closes the loop.
std::shared_ptr<const AudioClip> Siren() {
    constexpr double kCentre = 950.0;
    constexpr double kSwing = 350.0;
    const int n = Samples(kSirenPeriod);
    // A bright, hollow tone: odd harmonics only.
    const float weights[6] = {0.0f, 0.6f, 0.0f, 0.25f, 0.0f, 0.1f};
    const double offsets[6] = {};
    const Wavetable tone(weights, offsets, 5);
    std::vector<float> out(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Phase of f(t) = centre - swing·cos(2πt/T), starting at the low note.
        const double sweep = t / kSirenPeriod;
        const double phase = kCentre * t - kSwing * kSirenPeriod / kTwoPi * Sine(sweep);
        const double freq = kCentre - kSwing * Sine(sweep + 0.25);
        out[i] = tone.At(phase) + 0.05f * static_cast<float>(freq / 1300.0) * Sine(2.0 * phase);
    }
    Normalize(out, 0.6f);
    return MakeClip("siren", std::move(out), true);
}

std::shared_ptr<const AudioClip> Crash() {
    auto out = Buffer(kCrashSeconds);
    Rng rng(121);
    AddNoiseHit(out, {.length = 0.3, .decay = 0.06, .amp = 1.0f, .lowCut = 80, .highCut = 3000},
                rng, false);
    // Bent panels ring at inharmonic partials.
    const double partials[] = {420.0, 1130.0, 1870.0, 2650.0, 3410.0};
    for (int i = 0; i < 5; ++i) {
        AddNote(out,
                {.start = 0.002,
                 .length = 0.68,
                 .freq = partials[i],
                 .amp = 0.22f / (1 + i * 0.3f),
                 .attack = 0.001,
                 .decay = 0.22 - 0.03 * i},
                false);
    }
    AddNote(
        out,
        {.length = 0.3, .freq = 110, .freqEnd = 40, .amp = 0.9f, .attack = 0.002, .decay = 0.08},
        false);
    for (float& s : out) s = SoftClip(s * 1.3f);
    Normalize(out, 0.9f);
    return MakeClip("crash", std::move(out), false);
}

}  // namespace

void AddVehicleClips(ClipRecipes& recipes) {
    // Base pitches sit at the bottom of the rev range; the vehicle raises them by setting the
    // source's pitch (1 to about 3).
    static constexpr EngineVoice kIdle{"engineIdle", 48, 14, 1.1f, 0.35f, 1.2f, 0.10f, 131};
    static constexpr EngineVoice kLow{"engineLow", 64, 18, 0.9f, 0.25f, 1.6f, 0.08f, 137};
    static constexpr EngineVoice kHigh{"engineHigh", 96, 24, 0.75f, 0.15f, 2.2f, 0.12f, 139};
    const ClipShape engine = LoopShape(kEngineLoopSeconds);
    const ClipShape texture = SeamedLoopShape(kTextureSeconds, kTextureFade);
    recipes.push_back({kIdle.name, [] { return EngineLayer(kIdle); }, engine});
    recipes.push_back({kLow.name, [] { return EngineLayer(kLow); }, engine});
    recipes.push_back({kHigh.name, [] { return EngineLayer(kHigh); }, engine});
    recipes.push_back({"nitroLoop", NitroLoop, texture});
    recipes.push_back({"gearShift", GearShift, OneShotShape(kGearShiftSeconds)});
    recipes.push_back({"skid", Skid, SeamedLoopShape(kTextureSeconds, kSkidFade)});
    recipes.push_back({"surfaceRoad", SurfaceRoad, texture});
    recipes.push_back({"surfaceGrass", SurfaceGrass, texture});
    recipes.push_back({"surfaceSand", SurfaceSand, texture});
    recipes.push_back({"surfaceSnow", SurfaceSnow, texture});
    recipes.push_back({"siren", Siren, LoopShape(kSirenPeriod)});
    recipes.push_back({"crash", Crash, OneShotShape(kCrashSeconds)});
}

}  // namespace seabed::synth
