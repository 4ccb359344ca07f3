#include <cmath>

#include "engine/audio/clip_recipes.hpp"
#include "engine/audio/synth_kit.hpp"

namespace seabed::synth {
namespace {

std::vector<float> Buffer(double seconds) { return std::vector<float>(Samples(seconds), 0.0f); }

constexpr double kButtonClickSeconds = 0.05;

std::shared_ptr<const AudioClip> ButtonClick() {
    auto out = Buffer(kButtonClickSeconds);
    AddNote(out,
            {.length = 0.05,
             .freq = 1800,
             .freqEnd = 1100,
             .amp = 0.8f,
             .attack = 0.0008,
             .decay = 0.012},
            false);
    // A local generator with a fixed seed gives the same noise on every run, whatever order or
    // thread the clips are built in.
    Rng rng(11);
    AddNoiseHit(out, {.length = 0.006, .decay = 0.0015, .amp = 0.5f, .lowCut = 2500}, rng, false);
    Normalize(out, 0.7f);
    return MakeClip("buttonClick", std::move(out), false);
}

constexpr double kCoinPopSeconds = 0.16;

std::shared_ptr<const AudioClip> CoinPop() {
    auto out = Buffer(kCoinPopSeconds);
    AddNote(out,
            {.length = 0.16,
             .freq = 480,
             .freqEnd = 1500,
             .amp = 0.8f,
             .attack = 0.002,
             .decay = 0.05,
             .wave = Wave::Soft},
            false);
    Normalize(out, 0.7f);
    return MakeClip("coinPop", std::move(out), false);
}

constexpr double kCoinPickSeconds = 0.38;

std::shared_ptr<const AudioClip> CoinPick() {
    auto out = Buffer(kCoinPickSeconds);
    AddNote(out, {.length = 0.09, .freq = 987.77, .amp = 0.5f, .decay = 0.06, .wave = Wave::Square},
            false);
    // Starts 15 ms before the first note ends (0.075 against 0.09) so the two overlap, and stops
    // at 0.375 s, just inside the 0.38 s buffer.
    AddNote(out,
            {.start = 0.075,
             .length = 0.3,
             .freq = 1318.51,
             .amp = 0.5f,
             .decay = 0.11,
             .wave = Wave::Square},
            false);
    Normalize(out, 0.65f);
    return MakeClip("coinPick", std::move(out), false);
}

constexpr double kNitroPickSeconds = 0.45;

std::shared_ptr<const AudioClip> NitroPick() {
    auto out = Buffer(kNitroPickSeconds);
    AddNote(out,
            {.length = 0.45,
             .freq = 220,
             .freqEnd = 880,
             .amp = 0.5f,
             .attack = 0.01,
             .decay = 0.3,
             .wave = Wave::Saw},
            false);
    // An octave above the first sweep at both ends (440 over 220, 1760 over 880). Its start and
    // length add up to 0.45 s, the end of the buffer.
    AddNote(out,
            {.start = 0.02,
             .length = 0.43,
             .freq = 440,
             .freqEnd = 1760,
             .amp = 0.3f,
             .attack = 0.01,
             .decay = 0.25,
             .wave = Wave::Square},
            false);
    // The rushing air rises with the tone.
    Rng rng(23);
    BandPass air(600, 1.5);
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Retuned once every 32 samples, which spares a power and a filter update on the others.
        // The centre climbs by equal ratios: 600 at the start, about 1697 halfway, close to 4800
        // at the end.
        if (i % 32 == 0) air.Tune(600.0 * std::pow(8.0, t));
        // The half sine is zero at the start, full in the middle and almost zero at the end, so
        // the noise does not begin or stop with a jump.
        out[i] += 0.6f * static_cast<float>(std::sin(t * 3.14159)) * air.Process(rng.Bipolar());
    }
    Normalize(out, 0.75f);
    return MakeClip("nitroPick", std::move(out), false);
}

constexpr double kExplosionSeconds = 1.4;

std::shared_ptr<const AudioClip> Explosion() {
    auto out = Buffer(kExplosionSeconds);
    Rng rng(37);
    // Two low-passes in series cut the highs more steeply than one; both are always set to the
    // same cutoff.
    OnePole body(3000);
    OnePole smooth(3000);
    const int n = static_cast<int>(out.size());
    double env = 1.0;
    // The factor per sample that takes the envelope to 1/e in 0.35 s. By the end of the 1.4 s
    // buffer it has fallen to e^-4, about 0.018.
    const double fall = std::exp(-1.0 / (0.35 * kRate));
    const int attack = Samples(0.004);
    for (int i = 0; i < n; ++i) {
        // The cutoff follows the envelope in steps of 64 samples: 3000 while env is 1, about 1290
        // once env has dropped to 0.37.
        if (i % 64 == 0) {
            // The roar darkens as it dies away.
            const double cutoff = 300.0 + 2700.0 * env;
            body.SetCutoff(cutoff);
            smooth.SetCutoff(cutoff);
        }
        // A 4 ms linear rise, so the noise does not start at full level on the first sample.
        const float rise = i < attack ? static_cast<float>(i) / attack : 1.0f;
        // Assigns rather than adds, so this loop has to run before the low note is laid over it.
        out[i] = rise * static_cast<float>(env) * smooth.Low(body.Low(rng.Bipolar())) * 2.5f;
        env *= fall;
    }
    AddNote(out,
            {.length = 0.9, .freq = 90, .freqEnd = 32, .amp = 0.9f, .attack = 0.003, .decay = 0.25},
            false);
    // Shapes the roar and the low note together, after both are in the buffer. Normalize comes
    // last because the clipping changes the peak.
    for (float& s : out) s = SoftClip(s * 1.4f);
    Normalize(out, 0.9f);
    return MakeClip("explosion", std::move(out), false);
}

constexpr double kPurchaseSeconds = 0.6;

std::shared_ptr<const AudioClip> Purchase() {
    auto out = Buffer(kPurchaseSeconds);
    // The notes start 60 ms apart and overlap. The last one starts at 0.18 s and is held longer,
    // to 0.54 s, which still fits the 0.6 s buffer.
    const double notes[] = {1046.5, 1318.51, 1567.98, 2093.0};
    for (int i = 0; i < 4; ++i) {
        AddNote(out,
                {.start = 0.06 * i,
                 .length = i == 3 ? 0.36 : 0.2,
                 .freq = notes[i],
                 .amp = 0.35f,
                 .decay = i == 3 ? 0.14 : 0.07,
                 .wave = Wave::Square},
                false);
    }
    // The drawer's rattle under the bell.
    Rng rng(41);
    AddNoiseHit(out, {.start = 0.0, .length = 0.08, .decay = 0.025, .amp = 0.35f, .lowCut = 3000},
                rng, false);
    Normalize(out, 0.7f);
    return MakeClip("purchase", std::move(out), false);
}

constexpr double kLevelCompleteSeconds = 1.7;

std::shared_ptr<const AudioClip> LevelComplete() {
    auto out = Buffer(kLevelCompleteSeconds);
    // Four rising notes, 0.12 s apart. The last runs from 0.36 to 0.58 s and so overlaps the chord
    // that enters at 0.5 s.
    const double run[] = {392.0, 523.25, 659.26, 783.99};
    for (int i = 0; i < 4; ++i) {
        AddNote(out,
                {.start = 0.12 * i,
                 .length = 0.22,
                 .freq = run[i],
                 .amp = 0.35f,
                 .decay = 0.12,
                 .wave = Wave::Square},
                false);
    }
    // The chord lasts 1.2 s from 0.5 s, which ends it exactly at the buffer's 1.7 s. Changing
    // either number means changing kLevelCompleteSeconds too.
    const double chord[] = {523.25, 659.26, 783.99, 1046.5};
    for (double f : chord) {
        AddNote(out,
                {.start = 0.5,
                 .length = 1.2,
                 .freq = f,
                 .amp = 0.25f,
                 .attack = 0.01,
                 .decay = 0.45,
                 .wave = Wave::Saw},
                false);
        // A quiet octave above each chord note, fading sooner than the note itself.
        AddNote(out, {.start = 0.5, .length = 1.2, .freq = f * 2.0, .amp = 0.08f, .decay = 0.3},
                false);
    }
    Normalize(out, 0.75f);
    return MakeClip("levelComplete", std::move(out), false);
}

// A run of ticks that repeats for as long as the counter counts.
constexpr int kCountingTicks = 8;
constexpr double kCountingGap = 0.06;
// A whole number of gaps, 8 * 0.06 = 0.48 s, so the beat carries on across the loop point. Each
// tick lasts 0.035 s and leaves 0.025 s of rest, the last one included. An even tick count also
// keeps the two pitches alternating over the wrap.
constexpr double kCoinsCountingSeconds = kCountingTicks * kCountingGap;

std::shared_ptr<const AudioClip> CoinsCounting() {
    auto out = Buffer(kCoinsCountingSeconds);
    for (int i = 0; i < kCountingTicks; ++i) {
        AddNote(out,
                {.start = kCountingGap * i,
                 .length = 0.035,
                 .freq = i % 2 ? 2637.0 : 2349.3,
                 .amp = 0.6f,
                 .attack = 0.0015,
                 .decay = 0.009},
                false);
    }
    Normalize(out, 0.6f);
    return MakeClip("coinsCounting", std::move(out), true);
}

// Shared by both countdown tones. The decay is half the length, so the longer tone also rings
// longer.
std::shared_ptr<const AudioClip> Countdown(const char* name, double freq, double seconds) {
    auto out = Buffer(seconds);
    AddNote(out,
            {.length = seconds,
             .freq = freq,
             .amp = 0.6f,
             .attack = 0.004,
             .decay = seconds * 0.5,
             .wave = Wave::Soft},
            false);
    Normalize(out, 0.7f);
    return MakeClip(name, std::move(out), false);
}

}  // namespace

// Each shape must agree with its builder in both length and looping, since a length-only run never
// calls the builder to check.
void AddInterfaceClips(ClipRecipes& recipes) {
    recipes.push_back({"buttonClick", ButtonClick, OneShotShape(kButtonClickSeconds)});
    recipes.push_back({"coinPop", CoinPop, OneShotShape(kCoinPopSeconds)});
    recipes.push_back({"coinPick", CoinPick, OneShotShape(kCoinPickSeconds)});
    recipes.push_back({"nitroPick", NitroPick, OneShotShape(kNitroPickSeconds)});
    recipes.push_back({"explosion", Explosion, OneShotShape(kExplosionSeconds)});
    recipes.push_back({"purchase", Purchase, OneShotShape(kPurchaseSeconds)});
    recipes.push_back({"levelComplete", LevelComplete, OneShotShape(kLevelCompleteSeconds)});
    recipes.push_back({"coinsCounting", CoinsCounting, LoopShape(kCoinsCountingSeconds)});
    // The steps of the start lights bip; the green light beeps an octave up and rings longer.
    static constexpr double kBip = 0.18;
    static constexpr double kBeep = 0.6;
    // `make` is a plain function pointer, so these lambdas cannot capture; the lengths are
    // compile-time constants for that reason.
    recipes.push_back({"bip", [] { return Countdown("bip", 880.0, kBip); }, OneShotShape(kBip)});
    recipes.push_back(
        {"beep", [] { return Countdown("beep", 1760.0, kBeep); }, OneShotShape(kBeep)});
}

}  // namespace seabed::synth
