#include "engine/audio/null_sink.hpp"

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "test_clips.hpp"

namespace seabed {
namespace {

TEST(NullAudioSinkTest, RendersWhatEachFrameIsWorthAndCarriesTheRemainder) {
    Mixer mixer;
    NullAudioSink sink(mixer, 256);
    for (int i = 0; i < 60; ++i) sink.Pump(1.0f / 60.0f);
    EXPECT_NEAR(sink.FramesRendered(), 44100, 1);
    sink.Pump(1.0f / 100000.0f);  // less than one frame: kept for later
    sink.Pump(0.0f);
    sink.Pump(-1.0f);
    EXPECT_NEAR(sink.FramesRendered(), 44100, 1);
    sink.Pump(30.0f);  // a stall renders at most a second
    EXPECT_NEAR(sink.FramesRendered(), 88200, 2);
}

TEST(NullAudioSinkTest, MeasuresWhatPlaysAndOneShotsRunOut) {
    Mixer mixer;
    NullAudioSink sink(mixer);
    const SourceId id = mixer.CreateSource();
    sink.Pump(0.02f);
    EXPECT_EQ(sink.LastPeak(), 0.0f);

    mixer.PlayOneShot(id, testing::ConstantClip(0.5f, 4410));  // 0.1 s
    sink.Pump(0.05f);
    EXPECT_FLOAT_EQ(sink.LastPeak(), 0.5f);
    EXPECT_FLOAT_EQ(sink.LastRms(), 0.5f);
    sink.Pump(0.1f);
    EXPECT_EQ(mixer.OneShotsPlaying(id), 0);
    sink.Pump(0.02f);
    EXPECT_EQ(sink.LastPeak(), 0.0f);
}

}  // namespace
}  // namespace seabed
