#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/null_sink.hpp"
#include "engine/sound/audio_service.hpp"
#include "platform/audio.hpp"
#include "platform/game_object.hpp"
#include "test_world.hpp"

namespace seabed {
namespace {

// Headless, a source sends the mixer only what changed. A change after frames of nothing
// must still reach it: the pace of a looped engine sound follows its pitch, and muting or
// stopping takes hold, as with a device that mixes.
TEST(UnheardSource, ChangesAfterStillFramesStillReachTheMixer) {
    test::TestWorld t;
    auto& audio = t.world.AddService<AudioService>(
        std::make_shared<AudioService>(AudioService::kHeadlessRate));
    NullAudioSink sink(audio.mixer);
    ASSERT_FALSE(audio.mixer.Listened());

    auto* source = t.world.CreateObject("Engine")->AddComponent<AudioSource>();
    source->clip = {"skid"};
    source->loop = true;
    source->spatialBlend = 1;
    source->Play();
    const auto frame = [&](float dt) {
        t.Frames(1, dt);
        sink.Pump(dt);
    };
    for (int i = 0; i < 5; ++i) frame(0.01f);  // nothing changes
    const float start = source->time();
    frame(0.1f);
    EXPECT_NEAR(source->time() - start, 0.1f, 0.002f);

    source->pitch = 2.0f;
    const float before = source->time();
    t.Frames(1, 0.1f);  // LateUpdate sends the new pitch before the sink plays on
    sink.Pump(0.1f);
    EXPECT_NEAR(source->time() - before, 0.2f, 0.002f);

    source->loop = false;
    source->Stop();
    frame(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace seabed
