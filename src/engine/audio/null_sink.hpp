#pragma once
// The audio device of headless runs: each frame it has the mixer render as many frames as the
// frame's real duration is worth and throws them away, so playback state (one-shots ending,
// looped time) moves exactly as it would with a device. It measures what it discards, which
// lets tests ask whether anything was audible.
#include <cstdint>
#include <vector>

namespace seabed {

class Mixer;

class NullAudioSink {
public:
    explicit NullAudioSink(Mixer& mixer, int blockFrames = 1024);

    // Call once per frame with the frame's unscaled delta time. At most one second of audio is
    // rendered per call; a longer stall skips the rest, as a device would underrun.
    void Pump(float unscaledDeltaTime);

    // Over the frames the last Pump rendered (kept when a Pump rendered none).
    float LastPeak() const { return lastPeak_; }
    float LastRms() const { return lastRms_; }
    std::int64_t FramesRendered() const { return framesRendered_; }

private:
    Mixer& mixer_;
    std::vector<float> buffer_;
    int blockFrames_;
    double pendingFrames_ = 0.0;
    float lastPeak_ = 0.0f;
    float lastRms_ = 0.0f;
    std::int64_t framesRendered_ = 0;
};

}  // namespace seabed
