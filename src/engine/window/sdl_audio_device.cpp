#include "engine/window/sdl_audio_device.hpp"

#include <SDL.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/log.hpp"

namespace seabed {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(Callback callback, int framesPerBlock) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Error("audio: no audio: {}", SDL_GetError());
        return false;
    }
    started_ = true;
    callback_ = std::move(callback);
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = static_cast<Uint16>(framesPerBlock > 0 ? framesPerBlock : 1024);
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = this;
    SDL_AudioSpec have;
    // No changes allowed: SDL converts to what the hardware wants, so the mixer always sees
    // 44100 Hz stereo float.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log::Error("audio: cannot open a device: {}", SDL_GetError());
        Close();
        return false;
    }
    framesPerBlock_ = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    log::Info("audio: {} device, {} Hz, {} frames per block", (driver ? driver : "?"), have.freq,
              have.samples);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::SetCallback(Callback callback) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
    callback_ = std::move(callback);
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    if (device->callback_ && frames > 0) {
        device->callback_(reinterpret_cast<float*>(stream), frames);
    }
}

}  // namespace seabed
