/*
 * Turns game frame times into whole audio frames and runs a mixer by that many, with no sound
 * device. One mode mixes and measures the output; the other just moves playback on. The tests
 * check the frame count, the measured levels, and that the two modes leave playback in the same
 * state after the same pumps.
 */
#include "engine/audio/null_sink.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/mixer.hpp"
#include "test_clips.hpp"

namespace seabed {
namespace {

TEST(NullAudioSinkTest, RendersWhatEachFrameIsWorthAndCarriesTheRemainder) {
    Mixer mixer;
    NullAudioSink sink(mixer, NullAudioSink::Mode::Advance, 256);
    // Each sixtieth of a second is worth 735 frames, so 60 pumps make 44100; the tolerance of one
    // allows for float rounding.
    for (int i = 0; i < 60; ++i) sink.Pump(1.0f / 60.0f);
    EXPECT_NEAR(sink.FramesRendered(), 44100, 1);
    // Worth 0.441 of a frame. The zero and negative times after it must add nothing.
    sink.Pump(1.0f / 100000.0f);  // less than one frame: kept for later
    sink.Pump(0.0f);
    sink.Pump(-1.0f);
    EXPECT_NEAR(sink.FramesRendered(), 44100, 1);
    sink.Pump(30.0f);  // a stall renders at most a second
    EXPECT_NEAR(sink.FramesRendered(), 88200, 2);
}

TEST(NullAudioSinkTest, MeasuresWhatPlaysAndOneShotsRunOut) {
    Mixer mixer;
    NullAudioSink sink(mixer, NullAudioSink::Mode::MixAndMeasure);
    const SourceId id = mixer.CreateSource();
    sink.Pump(0.02f);
    EXPECT_EQ(sink.LastPeak(), 0.0f);

    // The first pump covers 2205 of its 4410 samples. A constant signal has equal peak and RMS, so
    // both read 0.5.
    mixer.PlayOneShot(id, testing::ConstantClip(0.5f, 4410));  // 0.1 s
    sink.Pump(0.05f);
    EXPECT_FLOAT_EQ(sink.LastPeak(), 0.5f);
    EXPECT_FLOAT_EQ(sink.LastRms(), 0.5f);
    sink.Pump(0.1f);
    EXPECT_EQ(mixer.OneShotsPlaying(id), 0);
    // The previous pump still held the shot's tail, so silence can be measured only in a fresh
    // one.
    sink.Pump(0.02f);
    EXPECT_EQ(sink.LastPeak(), 0.0f);
}

// The headless sink only advances the mixer; a looped source at an odd pitch, a one-shot that
// ends mid-block and a pause must leave it exactly where mixing leaves it.
TEST(NullAudioSinkTest, AdvancingKeepsPlaybackWhereMixingWouldPutIt) {
    Mixer mixed, advanced;
    NullAudioSink listening(mixed, NullAudioSink::Mode::MixAndMeasure);
    NullAudioSink silent(advanced, NullAudioSink::Mode::Advance);
    struct Pair {
        SourceId mixed, advanced;
    };
    std::vector<Pair> sources;
    for (Mixer* m : {&mixed, &advanced}) {
        const SourceId loop = m->CreateSource();
        m->SetClip(loop, testing::RampClip(1000));
        m->SetLoop(loop, true);
        m->SetPitch(loop, 1.37f);
        m->Play(loop);
        const SourceId once = m->CreateSource();
        m->SetClip(once, testing::ConstantClip(0.25f, 3000));
        m->Play(once);
        m->PlayOneShot(once, testing::ConstantClip(0.5f, 2500));
        // The first pass creates the pairs with the mixed ids and the second fills in the advanced
        // ones, so the mixers must be visited in this order.
        if (m == &mixed) {
            sources = {{loop, {}}, {once, {}}};
        } else {
            sources[0].advanced = loop;
            sources[1].advanced = once;
        }
    }
    // Uneven on purpose: 0.013 seconds is 573.3 frames, leaving a remainder to carry. The first
    // three make about 2043 frames, so both the 2500-sample shot and the 3000-sample clip end
    // inside the half-second pump.
    const float frames[] = {1.0f / 60, 1.0f / 60, 0.013f, 0.5f, 1.0f / 30};
    for (float dt : frames) {
        listening.Pump(dt);
        silent.Pump(dt);
        for (const Pair& p : sources) {
            EXPECT_NEAR(mixed.Time(p.mixed), advanced.Time(p.advanced), 1e-6f);
            EXPECT_EQ(mixed.IsPlaying(p.mixed), advanced.IsPlaying(p.advanced));
            EXPECT_EQ(mixed.OneShotsPlaying(p.mixed), advanced.OneShotsPlaying(p.advanced));
        }
    }
    EXPECT_FALSE(advanced.IsPlaying(sources[1].advanced));  // the 3000-sample clip ran out
    mixed.SetPaused(true);
    advanced.SetPaused(true);
    const float before = advanced.Time(sources[0].advanced);
    silent.Pump(0.1f);
    EXPECT_EQ(advanced.Time(sources[0].advanced), before);
    // The paused mixer holds its time, but the sink still counts the 0.1 seconds as 4410 frames.
    // The other sink was not pumped, which accounts for the difference.
    EXPECT_EQ(silent.FramesRendered(), listening.FramesRendered() + 4410);
}

}  // namespace
}  // namespace seabed
