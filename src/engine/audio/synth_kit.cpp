/*
 * Builds sounds as plain sample buffers: note and noise writers add into a buffer, whole-buffer
 * passes then shape it, and MakeClip wraps the result as a clip. Times are given in seconds and
 * turned into sample counts by Samples, at one fixed rate. The writers mix by adding, so layers
 * can overlap. Filters and the noise source carry state from sample to sample, so the order of
 * calls decides the output.
 */
#include "engine/audio/synth_kit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace seabed::synth {

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

ClipShape OneShotShape(double seconds) { return {Samples(seconds), false}; }
ClipShape LoopShape(double seconds) { return {Samples(seconds), true}; }
// Must count as SeamLoop does, so the announced length matches the built clip: 1 s with a 0.1 s
// fade is 48510 samples, less 4410, leaving 44100.
ClipShape SeamedLoopShape(double seconds, double fadeSeconds) {
    const int total = Samples(seconds + fadeSeconds);
    return {total - std::clamp(Samples(fadeSeconds), 0, total / 2), true};
}

float Rng::Unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

float Rng::Bipolar() { return Unit() * 2.0f - 1.0f; }

namespace {

// Removes the step's aliasing around a discontinuity of a naive wave (t: phase in [0, 1)).
float PolyBlep(double t, double dt) {
    // Just after the step: the correction runs from -1 at the step to 0 one sample later. The
    // branch below mirrors it, rising from 0 to 1 just before the step.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

// One sample of a wave; t is the phase in [0, 1), dt the phase step. The square and the saw are
// smoothed at their steps so high notes do not alias into hiss.
template <Wave W>
float WaveAt(double t, double dt) {
    if constexpr (W == Wave::Sine) {
        return UnitSine(t);
    } else if constexpr (W == Wave::Soft) {
        const double twice = t < 0.5 ? t * 2.0 : t * 2.0 - 1.0;
        return 0.8f * UnitSine(t) + 0.2f * UnitSine(twice);
    } else if constexpr (W == Wave::Square) {
        // The phase moved by half a cycle puts the falling edge at 0, where PolyBlep expects a
        // step.
        const double half = t < 0.5 ? t + 0.5 : t - 0.5;
        return 0.7f * ((t < 0.5 ? 1.0f : -1.0f) + PolyBlep(t, dt) - PolyBlep(half, dt));
    } else {
        return 0.7f * (static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt));
    }
}

// Below this the envelope is inaudible (-80 dB) and the note is cut.
constexpr double kSilent = 1e-4;

template <Wave W>
void RenderNote(std::vector<float>& out, const Note& note, bool wrap) {
    const int size = static_cast<int>(out.size());
    const int start = Samples(note.start);
    int length = Samples(note.length);
    if (size == 0 || length <= 0 || (!wrap && start >= size)) return;
    if (!wrap) length = std::min(length, size - start);
    // At least one sample, because the rise is divided by it, and never more than the note has.
    const int attack = std::min(length, std::max(1, Samples(note.attack)));
    // Per-sample factor that brings the envelope to 1/e after `decay` seconds.
    const double fall = std::exp(-1.0 / (std::max(note.decay, 1e-4) * kRate));
    // The envelope falls below hearing here; the note ends early.
    const int audible = attack + static_cast<int>(std::log(kSilent) / std::log(fall));
    const bool cut = audible < length;
    length = std::min(length, audible);
    // A short fade at the very end so a note cut by its length never clicks (one cut by the
    // envelope is already inaudible).
    const int tail = cut ? 0 : std::min(length / 4, Samples(0.004));
    // The factor whose power of `length` is the frequency ratio. It uses the shortened length, so
    // a note that ends early still covers its whole glide: 140 to 70 Hz over 5292 samples takes
    // 0.5^(1/5292) a sample.
    const double glide =
        note.freqEnd > 0.0 ? std::exp(std::log(note.freqEnd / note.freq) / length) : 1.0;

    double dt = note.freq / kRate;
    double phase = 0.0;
    int index = start % size;
    const auto emit = [&](float gain) {
        // The cap at half a cycle keeps the smoothing zones on either side of a step from
        // overlapping; the phase itself still moves by the full step.
        out[index] += gain * WaveAt<W>(phase, dt < 0.5 ? dt : 0.5);
        if (++index == size) index = 0;
        phase += dt;
        // One subtraction is enough only while the frequency stays below the sample rate.
        if (phase >= 1.0) phase -= 1.0;
        dt *= glide;
    };
    const float rise = note.amp / static_cast<float>(attack);
    for (int i = 0; i < attack; ++i) emit(rise * static_cast<float>(i));
    float env = note.amp;
    const auto fallF = static_cast<float>(fall);
    const int body = length - tail;
    for (int i = attack; i < body; ++i) {
        env *= fallF;
        emit(env);
    }
    const float tailStep = 1.0f / static_cast<float>(tail + 1);
    // Starts no earlier than the attack's end, since a long attack can reach into the tail. With a
    // tail of 176 the weights run from 176/177 down to 1/177, so the next step to silence is tiny.
    for (int i = std::max(body, attack); i < length; ++i) {
        env *= fallF;
        emit(env * static_cast<float>(length - i) * tailStep);
    }
}

}  // namespace

// Both arrays must hold at least highest + 1 entries, as harmonics are counted from 1.
Wavetable::Wavetable(const float* weights, const double* offsets, int highest)
    : table_(detail::kSineSize + 1, 0.0f) {
    for (int k = 1; k <= highest; ++k) {
        for (int i = 0; i < detail::kSineSize; ++i) {
            // k·i wraps exactly in integers, so every harmonic lands on table points.
            const int index = static_cast<int>((static_cast<long long>(k) * i) % detail::kSineSize);
            table_[i] +=
                weights[k] * Sine(static_cast<double>(index) / detail::kSineSize + offsets[k]);
        }
    }
    // The extra entry repeats the first, so At can interpolate past the last point without
    // wrapping.
    table_[detail::kSineSize] = table_[0];
}

float Wavetable::At(double phase) const {
    const double pos = Wrap(phase) * detail::kSineSize;
    const int i = static_cast<int>(pos);
    const float frac = static_cast<float>(pos - i);
    return table_[i] + (table_[i + 1] - table_[i]) * frac;
}

OnePole::OnePole(double cutoffHz) { SetCutoff(cutoffHz); }

void OnePole::SetCutoff(double cutoffHz) {
    // The share of the gap to the input closed each sample: 900 Hz gives about 0.12, and higher
    // corners come closer to 1.
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kRate));
}

float OnePole::Low(float x) {
    // High runs through here as well, so calling both Low and High for one sample would advance
    // the filter twice.
    y_ += a_ * (x - y_);
    return y_;
}

BandPass::BandPass(double centreHz, double q) : q_(q) { Tune(centreHz); }

// Changes only the coefficients and keeps the history, so a sounding filter can be retuned as it
// runs. The clamp holds the centre below half the sample rate, where the sine stays positive.
void BandPass::Tune(double centreHz) {
    const double w = 2.0 * std::numbers::pi * std::clamp(centreHz, 20.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q_);
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>(alpha / a0);
    b2_ = -b0_;
    a1_ = static_cast<float>(-2.0 * std::cos(w) / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

float BandPass::Process(float x) {
    // The middle input coefficient of this band-pass is zero, so x1_ serves only to delay the
    // input by one more sample.
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

float SoftClip(float x) {
    // A rational tanh: smooth, odd, and saturating at ±1.
    const float c = std::clamp(x, -3.0f, 3.0f);
    // At the clamp limit of 3 this is 3 · 36 / 108 = 1, so the curve meets its ceiling without a
    // jump.
    return c * (27.0f + c * c) / (27.0f + 9.0f * c * c);
}

// The wave is chosen once per note, which keeps the branch out of the sample loop.
void AddNote(std::vector<float>& out, const Note& note, bool wrap) {
    switch (note.wave) {
        case Wave::Sine:
            return RenderNote<Wave::Sine>(out, note, wrap);
        case Wave::Soft:
            return RenderNote<Wave::Soft>(out, note, wrap);
        case Wave::Square:
            return RenderNote<Wave::Square>(out, note, wrap);
        case Wave::Saw:
            return RenderNote<Wave::Saw>(out, note, wrap);
    }
}

void AddNoiseHit(std::vector<float>& out, const NoiseHit& hit, Rng& rng, bool wrap) {
    const int size = static_cast<int>(out.size());
    if (size == 0) return;
    const int start = Samples(hit.start);
    const int length = Samples(hit.length);
    const double fall = std::exp(-1.0 / (std::max(hit.decay, 1e-4) * kRate));
    const int tail = std::min(length / 4, Samples(0.004));
    OnePole high(hit.lowCut);
    OnePole low(hit.highCut);
    double env = 1.0;
    for (int i = 0; i < length; ++i) {
        int index = start + i;
        if (index >= size) {
            if (!wrap) break;
            index %= size;
        }
        float gain = hit.amp * static_cast<float>(env);
        if (i >= length - tail) gain *= static_cast<float>(length - i) / (tail + 1);
        // Draws one random number per sample written, so changing a hit's length or decay also
        // changes the noise of later hits that share the generator.
        out[index] += gain * low.Low(high.High(rng.Bipolar()));
        env *= fall;
        if (env < kSilent) break;
    }
}

void SeamLoop(std::vector<float>& samples, int fade) {
    const int total = static_cast<int>(samples.size());
    // At most half the buffer, so the head and the tail being blended cannot overlap.
    fade = std::clamp(fade, 0, total / 2);
    const int loop = total - fade;
    for (int i = 0; i < fade; ++i) {
        // Equal-power: the head and the tail of a noise are uncorrelated.
        const double x = (i + 0.5) / fade * std::numbers::pi * 0.5;
        // The first sample is almost wholly samples[loop], which followed samples[loop - 1], now
        // the last one. The squared weights add up to 1, which holds the loudness level.
        samples[i] = static_cast<float>(samples[i] * std::sin(x) + samples[loop + i] * std::cos(x));
    }
    samples.resize(loop);
}

void LoopEcho(std::vector<float>& loop, int delay, float feedback) {
    const int size = static_cast<int>(loop.size());
    if (size == 0 || delay <= 0) return;
    // Two rounds of the loop; the first one builds up the echoes that carry into the second.
    std::vector<float> wet(2 * static_cast<std::size_t>(size), 0.0f);
    for (int j = 0; j < 2 * size; ++j) {
        const float echo = j >= delay ? wet[j - delay] : 0.0f;
        wet[j] = loop[j % size] + feedback * echo;
    }
    // Only the second round is kept, as its opening already holds echoes from the end of the
    // first.
    std::copy(wet.begin() + size, wet.end(), loop.begin());
}

void Normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::abs(s));
    // Also avoids dividing by zero, or blowing up a nearly silent buffer.
    if (largest <= 1e-9f) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, std::vector<float> samples,
                                          bool loopable) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    clip->samples = std::move(samples);
    clip->loopable = loopable;
    return clip;
}

}  // namespace seabed::synth
