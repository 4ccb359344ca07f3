/*
 * Plays a MusicScore as a looping mono stream, synthesising samples on demand. Render advances a
 * sample position, starts the notes that have come due in a fixed set of voices, lets RenderVoices
 * mix those voices, and then runs the echo line over the result. Position, next-note index, voices
 * and echo line persist between calls, so successive calls continue seamlessly. Seek and Skip move
 * the position and must keep the next-note index in step with it.
 */
#include "engine/audio/music_stream.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/synth_kit.hpp"

namespace seabed {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Also the size of the send buffer, so a single run must not exceed it.
constexpr int kChunk = 256;         // frames rendered between echo passes
constexpr float kSilent = 1e-4f;    // a released voice below this level is done
constexpr float kKickSweep = 3.0f;  // a kick starts this many times its pitch above the note
constexpr double kKickSweepSeconds = 0.03;

// Per-sample factor of an exponential fall with time constant `seconds`.
float Fall(double seconds, double rate) {
    // After `seconds` have passed the level has fallen to 1/e, about 37 percent.
    return static_cast<float>(std::exp(-1.0 / (seconds * rate)));
}

// Factor of a one-pole low-pass at `hz`.
float Pole(double hz, double rate) {
    // The cutoff is capped at 0.45 of the sample rate, just under the highest frequency the rate
    // can represent.
    return static_cast<float>(1.0 - std::exp(-kTwoPi * std::min(hz, rate * 0.45) / rate));
}

double Hertz(float midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace

// The score is dereferenced at once, so it must not be null. A rate of zero or less falls back to
// 44100.
MusicStream::MusicStream(std::shared_ptr<const MusicScore> score, int outputRate)
    : score_(std::move(score)), rate_(outputRate > 0 ? outputRate : 44100) {
    // Kept fractional: at 120 bpm, four steps a beat and 44100 Hz a step is 5512.5 samples.
    // Rounding happens per note start, so the error does not build up over the theme.
    samplesPerStep_ = score_->StepSeconds() * rate_;
    // At least one sample, since Seek and Skip use it as a divisor and Render as the loop length.
    totalSamples_ = std::max(1.0, std::round(score_->totalSteps * samplesPerStep_));
    for (const MusicInstrument& in : score_->instruments) {
        Coefficients c;
        c.decay = Fall(in.decay, rate_);
        c.release = Fall(in.release, rate_);
        // A factor of 1 makes the low-pass follow its input exactly, which is how an open filter
        // is expressed.
        c.lowpass = in.lowpass > 0 ? Pole(in.lowpass, rate_) : 1.0f;
        c.highpass = in.highpass > 0 ? Pole(in.highpass, rate_) : 0.0f;
        c.detuneRatio = static_cast<float>(std::pow(2.0, in.detune / 1200.0));
        coefficients_.push_back(c);
    }
    const double echoSamples = std::round(score_->echoBeats * 60.0 / score_->bpm * rate_);
    // The delay is the buffer's length: 0.75 beats at 120 bpm and 48000 Hz is 18000 samples. One
    // slot is the minimum, because Render reads a slot for each sample.
    echo_.assign(static_cast<std::size_t>(std::max(1.0, echoSamples)), 0.0f);
    sendScratch_.assign(kChunk, 0.0f);
}

// A clean jump: voices and echo tail are silenced and the target wraps into the theme. Notes that
// began before the target are not picked up midway.
void MusicStream::Seek(double seconds) {
    for (Voice& v : voices_) v.active = false;
    std::fill(echo_.begin(), echo_.end(), 0.0f);
    position_ = std::fmod(std::max(0.0, std::round(seconds * rate_)), totalSamples_);
    nextNote_ = 0;
    const auto& notes = score_->notes;
    // Strictly less, so a note exactly at the new position remains for Render to start.
    while (nextNote_ < notes.size() &&
           std::round(notes[nextNote_].step * samplesPerStep_) < position_)
        ++nextNote_;
}

// Unlike Seek, this keeps the echo buffer and searches on from the current note, going back to the
// first one only when the position passes the end.
void MusicStream::Skip(int frames) {
    if (frames <= 0) return;
    for (Voice& v : voices_) v.active = false;
    position_ += frames;
    if (position_ >= totalSamples_) {
        position_ = std::fmod(position_, totalSamples_);
        nextNote_ = 0;
    }
    const auto& notes = score_->notes;
    while (nextNote_ < notes.size() &&
           std::round(notes[nextNote_].step * samplesPerStep_) < position_)
        ++nextNote_;
}

void MusicStream::Start(const MusicNote& note) {
    // A free voice, else the quietest of the released ones, else the oldest.
    Voice* pick = nullptr;
    for (Voice& v : voices_) {
        if (!v.active) {
            pick = &v;
            break;
        }
        if (!pick || (v.released && (!pick->released || v.level < pick->level)) ||
            (!pick->released && !v.released && v.serial < pick->serial))
            pick = &v;
    }
    const MusicInstrument& in = score_->instruments[note.instrument];
    Voice& v = *pick;
    // Clears phases, filter memory and the released flag left by the previous note.
    v = Voice{};
    v.active = true;
    v.instrument = note.instrument;
    // Cycles per sample: 440 Hz at 44100 is about 0.00998.
    v.step = Hertz(note.midi) / rate_;
    v.step2 = v.step * coefficients_[note.instrument].detuneRatio;
    v.phase2 = 0.25;  // the second oscillator starts off the first, so they never cancel
    v.velocity = note.velocity * in.gain;
    v.attackLeft = static_cast<int>(in.attack * rate_);
    v.attackStep = v.attackLeft > 0 ? 1.0f / static_cast<float>(v.attackLeft) : 0.0f;
    v.level = v.attackLeft > 0 ? 0.0f : 1.0f;
    // The note is let go at 95 percent of its written length, so a repeated pitch is released
    // before it is struck again.
    v.heldFor = static_cast<int>(note.length * samplesPerStep_ * 0.95);
    v.sweep = in.wave == MusicWave::Kick ? kKickSweep : 0.0f;
    v.serial = serial_++;
}

float MusicStream::Oscillate(Voice& v, MusicWave wave) {
    float s = 0.0f;
    switch (wave) {
        case MusicWave::Sine:
            s = synth::UnitSine(v.phase);
            break;
        case MusicWave::Triangle:
            s = static_cast<float>(4.0 * std::abs(v.phase - 0.5) - 1.0);
            break;
        case MusicWave::Square:
            s = v.phase < 0.5 ? 0.8f : -0.8f;
            break;
        case MusicWave::Saw:
            s = static_cast<float>(2.0 * v.phase - 1.0);
            break;
        case MusicWave::Noise:
            // Xorshift noise: a zero state would stay zero, so noise_ must start nonzero. The
            // early return skips the phase and detune steps below.
            noise_ ^= noise_ << 13;
            noise_ ^= noise_ >> 17;
            noise_ ^= noise_ << 5;
            return static_cast<float>(noise_) * (2.0f / 4294967296.0f) - 1.0f;
        case MusicWave::Kick: {
            s = synth::UnitSine(v.phase);
            // Adds to the normal advance below: with the sweep at 3 a 45 Hz kick starts at 180 Hz
            // and falls towards 45.
            v.phase += v.step * v.sweep;
            v.sweep *= static_cast<float>(1.0 - 1.0 / (kKickSweepSeconds * rate_));
            break;
        }
    }
    v.phase += v.step;
    if (v.phase >= 1.0) v.phase -= std::floor(v.phase);
    // A detune of 0 gives a ratio of exactly 1, so the steps are equal and the second oscillator
    // is skipped.
    if (v.step2 != v.step) {
        v.phase2 += v.step2;
        if (v.phase2 >= 1.0) v.phase2 -= 1.0;
        // Only the tonal waves get the second oscillator; its shape follows the first.
        const float t = wave == MusicWave::Saw      ? static_cast<float>(2.0 * v.phase2 - 1.0)
                        : wave == MusicWave::Square ? (v.phase2 < 0.5 ? 0.8f : -0.8f)
                        : wave == MusicWave::Triangle
                            ? static_cast<float>(4.0 * std::abs(v.phase2 - 0.5) - 1.0)
                            : synth::UnitSine(v.phase2);
        s = 0.5f * (s + t);
    }
    return s;
}

// Adds to both buffers, so the caller has to clear them first.
void MusicStream::RenderVoices(float* mono, float* send, int frames) {
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const MusicInstrument& in = score_->instruments[v.instrument];
        const Coefficients& c = coefficients_[v.instrument];
        const float echo = in.echo;
        for (int i = 0; i < frames; ++i) {
            float s = Oscillate(v, in.wave);
            v.low += c.lowpass * (s - v.low);
            s = v.low;
            if (c.highpass > 0.0f) {
                // The high-pass is the signal minus its own low-passed copy.
                v.high += c.highpass * (s - v.high);
                s -= v.high;
            }
            // The attack runs to its end even if the note is released meanwhile; the release fall
            // starts after it.
            if (v.attackLeft > 0) {
                v.level = std::min(1.0f, v.level + v.attackStep);
                --v.attackLeft;
            } else if (!v.released) {
                v.level = in.sustain + (v.level - in.sustain) * c.decay;
            } else {
                v.level *= c.release;
            }
            if (!v.released && --v.heldFor <= 0) v.released = true;
            const float out = s * v.level * v.velocity;
            mono[i] += out;
            send[i] += out * echo;
        }
        // Tested once per run. A held voice that has decayed to silence stays active until its
        // release.
        if (v.released && v.level < kSilent) v.active = false;
    }
}

void MusicStream::Render(float* mono, int frames) {
    const auto& notes = score_->notes;
    const float feedback = score_->echoFeedback;
    const float gain = score_->gain;
    int done = 0;
    while (done < frames) {
        // Only position and note index wrap, so ringing voices and echoes carry over the loop
        // point.
        if (position_ >= totalSamples_) {
            position_ -= totalSamples_;
            nextNote_ = 0;
        }
        while (nextNote_ < notes.size() &&
               std::round(notes[nextNote_].step * samplesPerStep_) <= position_)
            Start(notes[nextNote_++]);
        // Up to the next note, the end of the theme or the end of the chunk.
        const double next = nextNote_ < notes.size()
                                ? std::round(notes[nextNote_].step * samplesPerStep_)
                                : totalSamples_;
        // At least 1, so the loop always advances. With the next note 513 samples away, the runs
        // are 256, 256 and 1.
        const int run = static_cast<int>(std::clamp(
            next - position_, 1.0, static_cast<double>(std::min(kChunk, frames - done))));
        float* out = mono + done;
        float* send = sendScratch_.data();
        std::memset(out, 0, sizeof(float) * run);
        std::memset(send, 0, sizeof(float) * run);
        RenderVoices(out, send, run);
        for (int i = 0; i < run; ++i) {
            // The slot holds what was written one delay ago, so it is read before being
            // overwritten. With feedback 0.5 a sent 1.0 returns as 1.0, 0.5, 0.25; gain is applied
            // outside this loop and does not affect the decay.
            float& tap = echo_[echoAt_];
            const float delayed = tap;
            tap = send[i] + delayed * feedback;
            if (++echoAt_ == echo_.size()) echoAt_ = 0;
            out[i] = (out[i] + delayed) * gain;
        }
        position_ += run;
        done += run;
    }
}

}  // namespace seabed
