#pragma once
// The game's window: an SDL window with a GL context, its input translated to WindowEvents,
// fullscreen on F11, and links opened in the system browser. One per process.
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/window/window_event.hpp"

struct SDL_Window;

namespace seabed {

class SdlEventTranslator;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Seabed Racer";
    bool vsync = true;
    bool hidden = false;  // benchmarks and tests draw without showing anything
    bool gles = false;    // ask for OpenGL ES 3.0 first (the phones' API), else desktop GL
    // Only a 3D scene drawn straight into the window needs one; a scene drawn offscreen (at a
    // reduced resolution) leaves a window-sized depth buffer unused.
    bool depthBuffer = true;
};

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Creates the window and makes its GL context current: 3.3 core, else whatever the driver
    // offers (logged). False (logged) without a display or any GL.
    bool Open(const WindowOptions& options = {});
    bool isOpen() const { return window_ != nullptr; }

    // Replaces `out` with what happened since the last call. False once quit was asked for.
    bool PollEvents(std::vector<WindowEvent>& out);
    void Swap();
    // Makes this window's GL context current again (after another context was used).
    void MakeCurrent();
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    void SetFullscreen(bool on);
    bool fullscreen() const;
    // Only http and https links; anything else is refused with a log line. Never a shell.
    bool OpenUrl(const std::string& url);
    // True when Swap waits for the display; without it the caller paces its frames.
    bool vsync() const { return vsync_; }
    // What the context turned out to be, e.g. "OpenGL 3.3 core".
    const std::string& contextDescription() const { return contextDescription_; }

private:
    bool CreateWith(const WindowOptions& options, int major, int minor, int profile);
    void OpenControllersAndSensors();
    void Close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::vector<void*> controllers_;
    std::vector<void*> sensors_;
    std::unique_ptr<SdlEventTranslator> translator_;
    std::string contextDescription_;
    bool quit_ = false;
    bool vsync_ = false;
    bool videoStarted_ = false;
    bool inputStarted_ = false;
};

}  // namespace seabed
