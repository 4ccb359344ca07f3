/*
 * Applies one gain to both channels of a frame, which keeps the stereo balance, and carries that
 * gain over from block to block.
 */
#include "engine/audio/master_bus.hpp"

#include <algorithm>
#include <cmath>

namespace seabed {

MasterLimiter::MasterLimiter(int outputRate)
    : recover_(static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * std::max(outputRate, 1))))) {}

void MasterLimiter::Process(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        if (!std::isfinite(peak)) {
            left = right = 0.0f;
            continue;
        }
        // Back towards 1, but never above what keeps this frame under the ceiling.
        const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
        // A peak of 1.782 halves the gain on that very frame; afterwards the gap to 1 shrinks by
        // the factor recover_ each frame.
        gain_ = std::min(allowed, 1.0f - (1.0f - gain_) * recover_);
        left *= gain_;
        right *= gain_;
    }
}

}  // namespace seabed
