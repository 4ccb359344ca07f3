#pragma once
// The audio device of headless runs: each frame it moves the mixer on by as many frames as the
// frame's real duration is worth, so playback state (one-shots ending, looped time) moves
// exactly as it would with a device. Only when asked to measure does it mix those frames and
// keep their peak and RMS, which lets tests ask whether anything was audible; otherwise it
// mixes nothing, because nobody listens.
#include <cstdint>
#include <vector>

namespace seabed {

class Mixer;

class NullAudioSink {
public:
    enum class Mode { Advance, MixAndMeasure };

    explicit NullAudioSink(Mixer& mixer, Mode mode = Mode::Advance, int blockFrames = 1024);

    // Call once per frame with the frame's unscaled delta time. At most one second of audio is
    // played per call; a longer stall skips the rest, as a device would underrun.
    void Pump(float unscaledDeltaTime);

    // Over the frames the last Pump mixed (kept when a Pump mixed none; 0 in Advance mode).
    float LastPeak() const { return lastPeak_; }
    float LastRms() const { return lastRms_; }
    std::int64_t FramesRendered() const { return framesRendered_; }

private:
    void MixAndMeasure(std::int64_t frames);

    Mixer& mixer_;
    Mode mode_;
    std::vector<float> buffer_;
    int blockFrames_;
    double pendingFrames_ = 0.0;
    float lastPeak_ = 0.0f;
    float lastRms_ = 0.0f;
    std::int64_t framesRendered_ = 0;
};

}  // namespace seabed
