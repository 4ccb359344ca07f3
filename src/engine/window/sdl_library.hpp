#pragma once
// SDL, loaded when the first window or audio device opens rather than when the game starts:
// a headless run (the harness, the tests, a benchmark race) never maps it nor the four dozen
// libraries it brings (sound servers, X11, Wayland, codecs), whose loading and linking cost a
// headless start more than the game's own set-up. The browser build links SDL in and uses it
// directly.
#include <SDL.h>

#include <string>

namespace seabed::sdl {

// Every SDL function the window and the audio device call.
// clang-format off
#define SEABED_SDL_FUNCTIONS(X) \
    X(InitSubSystem) X(QuitSubSystem) X(GetError) X(SetHint) \
    X(getenv) X(GetCurrentVideoDriver) X(GL_ResetAttributes) X(GL_SetAttribute) \
    X(GL_CreateContext) X(GL_DeleteContext) X(GL_MakeCurrent) X(GL_SwapWindow) \
    X(GL_SetSwapInterval) X(GL_GetSwapInterval) X(GL_GetDrawableSize) X(CreateWindow) \
    X(DestroyWindow) X(GetWindowSize) X(GetWindowFlags) X(SetWindowFullscreen) \
    X(PollEvent) X(OpenURL) X(NumSensors) X(SensorGetDeviceType) \
    X(SensorOpen) X(SensorGetName) X(SensorClose) X(GameControllerOpen) \
    X(GameControllerClose) X(GameControllerName) X(GameControllerGetJoystick) X(JoystickInstanceID) \
    X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(LockAudioDevice) \
    X(UnlockAudioDevice) X(GetCurrentAudioDriver)
// clang-format on

struct Library {
#define SEABED_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    SEABED_SDL_FUNCTIONS(SEABED_SDL_MEMBER)
#undef SEABED_SDL_MEMBER
};

// The library, loaded on the first call and kept for the rest of the run. Null, with the
// reason in `error`, when it cannot be loaded or lacks a function (then every later call says
// the same).
const Library* Load(std::string& error);

// The library after a successful Load.
const Library& Loaded();

}  // namespace seabed::sdl
