#include "engine/audio/null_sink.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer.hpp"

namespace seabed {

NullAudioSink::NullAudioSink(Mixer& mixer, int blockFrames)
    : mixer_(mixer), blockFrames_(std::max(blockFrames, 64)) {
    buffer_.resize(2 * static_cast<std::size_t>(blockFrames_));
}

void NullAudioSink::Pump(float unscaledDeltaTime) {
    if (!(unscaledDeltaTime > 0.0f)) return;
    const double rate = mixer_.OutputRate();
    pendingFrames_ = std::min(pendingFrames_ + unscaledDeltaTime * rate, rate);
    const auto due = static_cast<std::int64_t>(pendingFrames_);
    if (due <= 0) return;
    pendingFrames_ -= static_cast<double>(due);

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
    framesRendered_ += due;
    lastPeak_ = peak;
    lastRms_ = static_cast<float>(std::sqrt(sumSquares / (2.0 * static_cast<double>(due))));
}

}  // namespace seabed
