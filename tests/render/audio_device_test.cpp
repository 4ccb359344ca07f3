// The audio device with SDL's file-writing driver: the mixer's callback must be asked for
// 44100 Hz stereo float blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/window/sdl_audio_device.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {

bool SdlMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL2") != std::string::npos) return true;
    return false;
}

// SDL (and the dozens of libraries it brings) is loaded with the first device or window, not
// at start: a headless run, which opens neither, never maps it.
TEST(SdlAudioDevice, SdlIsLoadedOnlyWhenADeviceOpens) {
    EXPECT_FALSE(SdlMapped());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log::SetQuiet(true);
    SdlAudioDevice device;
    ASSERT_TRUE(device.Open([](float*, int) {}, 512));
    EXPECT_TRUE(SdlMapped());
    device.Close();
    log::SetQuiet(false);
}

TEST(SdlAudioDevice, CallsTheMixerFromTheAudioThread) {
    const std::string file = ::testing::TempDir() + "seabed_audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    log::SetQuiet(true);
    std::atomic<int> calls{0};
    std::atomic<int> frames{0};
    SdlAudioDevice device;
    ASSERT_TRUE(device.Open(
        [&](float* samples, int n) {
            for (int i = 0; i < n * SdlAudioDevice::kChannels; ++i) samples[i] = 0.25f;
            frames = n;
            ++calls;
        },
        512));
    for (int i = 0; i < 200 && calls < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(calls.load(), 3);
    EXPECT_EQ(frames.load(), device.framesPerBlock());
    device.SetCallback(nullptr);  // silence is written without a mixer
    device.Close();
    EXPECT_FALSE(device.isOpen());
    log::SetQuiet(false);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::remove(file.c_str());
}

}  // namespace
}  // namespace seabed
