/*
 * Turns elapsed real time into whole frames and passes them to the mixer in blocks, either
 * rendered and measured or merely advanced. Pump keeps the fraction of a frame for its next call,
 * so rounding does not build up into drift.
 */
#include "engine/audio/null_sink.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.hpp"

namespace seabed {

// The floor of 64 also keeps the block loops moving forward when a caller passes zero or less.
NullAudioSink::NullAudioSink(Mixer& mixer, Mode mode, int blockFrames)
    : mixer_(mixer), mode_(mode), blockFrames_(std::max(blockFrames, 64)) {
    if (mode_ == Mode::MixAndMeasure)
        buffer_.resize(2 * static_cast<std::size_t>(blockFrames_));
    else
        mixer_.SetListened(false);
}

void NullAudioSink::Pump(float unscaledDeltaTime) {
    // Written as a negation so that a NaN delta is turned away too.
    if (!(unscaledDeltaTime > 0.0f)) return;
    const double rate = mixer_.OutputRate();
    // At 44100 Hz a delta of 0.0125 s is worth 551.25 frames: 551 are played and 0.25 waits. The
    // cap covers carry and delta together.
    pendingFrames_ = std::min(pendingFrames_ + unscaledDeltaTime * rate, rate);
    const auto due = static_cast<std::int64_t>(pendingFrames_);
    if (due <= 0) return;
    pendingFrames_ -= static_cast<double>(due);
    // Played in the device's block size either way: the mixer's gain ramps and the end of a
    // one-shot fall on the same frames as they would on a device.
    if (mode_ == Mode::MixAndMeasure) {
        MixAndMeasure(due);
    } else {
        for (std::int64_t done = 0; done < due; done += blockFrames_)
            mixer_.Advance(static_cast<int>(std::min<std::int64_t>(blockFrames_, due - done)));
    }
    framesRendered_ += due;
}

void NullAudioSink::MixAndMeasure(std::int64_t due) {
    float peak = 0.0f;
    double sumSquares = 0.0;
    for (std::int64_t done = 0; done < due;) {
        const int frames = static_cast<int>(std::min<std::int64_t>(blockFrames_, due - done));
        mixer_.Render(buffer_.data(), frames);
        for (int i = 0; i < 2 * frames; ++i) {
            const float s = buffer_[i];
            peak = std::max(peak, std::abs(s));
            sumSquares += static_cast<double>(s) * s;
        }
        done += frames;
    }
    lastPeak_ = peak;
    // Each frame holds two samples, hence twice the frames; Pump calls only with a positive count,
    // so the divisor is never zero.
    lastRms_ = static_cast<float>(std::sqrt(sumSquares / (2.0 * static_cast<double>(due))));
}

}  // namespace seabed
