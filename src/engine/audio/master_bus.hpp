#pragma once
// The last stage of the mix: a peak limiter over the sum of every voice. However many engines,
// sirens and skids sound at once, the output stays under the ceiling instead of clipping: the
// gain drops at once on a peak that would cross it and comes back smoothly after.
namespace seabed {

class MasterLimiter {
public:
    static constexpr float kCeiling = 0.891f;  // -1 dBFS
    static constexpr double kReleaseSeconds = 0.12;

    explicit MasterLimiter(int outputRate);

    // Limits interleaved stereo in place. A frame that is not a finite number is silenced.
    void Process(float* interleavedStereo, int frames);
    // The gain the last frame was played at: 1 when the limiter rests.
    float Gain() const { return gain_; }

private:
    float gain_ = 1.0f;
    float recover_;  // per-frame share of the distance back to 1 kept
};

}  // namespace seabed
