#pragma once
// The sound output: a 44100 Hz stereo float device whose audio thread asks the mixer for each
// block through a callback. SDL_AUDIODRIVER picks the driver (tests use "disk" or "dummy").
#include <cstdint>
#include <functional>

namespace seabed {

class SdlAudioDevice {
public:
    // Fills `frames` interleaved stereo frames (2 floats each). Runs on the audio thread.
    using Callback = std::function<void(float* samples, int frames)>;

    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default device and starts it. False (logged) when there is none; the game then
    // runs silent.
    bool Open(Callback callback, int framesPerBlock = 1024);
    void Close();
    bool isOpen() const { return device_ != 0; }
    // Stops asking for sound (the app in the background) and resumes.
    void SetPaused(bool paused);
    // Swaps the callback safely while the device runs.
    void SetCallback(Callback callback);
    int framesPerBlock() const { return framesPerBlock_; }

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    Callback callback_;
    std::uint32_t device_ = 0;
    int framesPerBlock_ = 0;
    bool started_ = false;
};

}  // namespace seabed
