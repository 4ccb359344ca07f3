/*
 * Opens SDL's default sound output and feeds it from a callback. Open loads SDL, starts its audio
 * subsystem, opens the device and unpauses it; from then on SDL calls Fill on its audio thread,
 * and Fill passes the buffer to the stored callback. That callback is shared between threads, so
 * it is swapped under the device lock.
 */
#include "engine/window/sdl_audio_device.hpp"

#include <cstring>
#include <string>
#include <utility>

#include "engine/window/sdl_library.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {
// Reached only once Open has loaded the library.
const sdl::Library& Sdl() { return sdl::Loaded(); }
}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(Callback callback, int framesPerBlock) {
    Close();
    std::string missing;
    if (!sdl::Load(missing)) {
        log::Error("audio: no audio: {}", missing);
        return false;
    }
    if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Error("audio: no audio: {}", Sdl().GetError());
        return false;
    }
    // Set before the device is opened, so that Close also shuts the subsystem down when opening
    // fails.
    started_ = true;
    callback_ = std::move(callback);
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = static_cast<Uint16>(framesPerBlock > 0 ? framesPerBlock : 1024);
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = this;
    SDL_AudioSpec have;
    // No changes allowed: SDL converts to what the hardware wants, so the mixer always sees
    // 44100 Hz stereo float.
    device_ = Sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log::Error("audio: cannot open a device: {}", Sdl().GetError());
        Close();
        return false;
    }
    framesPerBlock_ = have.samples;
    const char* driver = Sdl().GetCurrentAudioDriver();
    log::Info("audio: {} device, {} Hz, {} frames per block", (driver ? driver : "?"), have.freq,
              have.samples);
    // SDL opens devices paused; Fill is not called before this.
    Sdl().PauseAudioDevice(device_, 0);
    return true;
}

// The device goes before its subsystem, which ends the calls to Fill. Each step resets its field,
// so a second Close does nothing.
void SdlAudioDevice::Close() {
    if (device_ != 0) Sdl().CloseAudioDevice(device_);
    device_ = 0;
    if (started_) Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (device_ != 0) Sdl().PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::SetCallback(Callback callback) {
    if (device_ != 0) Sdl().LockAudioDevice(device_);
    callback_ = std::move(callback);
    if (device_ != 0) Sdl().UnlockAudioDevice(device_);
}

void SdlAudioDevice::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Zero is silence in float samples, so a missing callback gives silence instead of leftover
    // memory.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    // A frame is two 4-byte floats: 8192 bytes make 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    if (device->callback_ && frames > 0) {
        device->callback_(reinterpret_cast<float*>(stream), frames);
    }
}

}  // namespace seabed
