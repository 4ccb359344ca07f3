#pragma once
// The engine in a real window: opens the window, the renderer and the sound device, and runs
// one frame at the display's pace (events → input, the world's frame, draw, swap). Installs the
// screenshot and text layout services and the URL opener into the world.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_frame.hpp"
#include "engine/scene_render/window_input.hpp"
#include "engine/window/window_event.hpp"

namespace seabed {

class Engine;
class SdlWindow;
class SdlAudioDevice;
class SceneRenderer;
class GlScreenshot;
class GlTextLayout;
namespace gfx {
class GlRenderer;
}

struct WindowedOptions {
    bool vsync = true;
    bool hidden = false;
    PadBindings pad;
    // Called when the window loses focus (a phone call, another app): the game pauses itself.
    std::function<void()> onFocusLost;
    // Runs each frame after the window's input arrived and before the world's frame.
    std::function<void()> beforeFrame;
};

class WindowedHost {
public:
    static constexpr float kMaxFrameSeconds = 0.1f;

    WindowedHost(Engine& engine, WindowedOptions options);
    ~WindowedHost();
    WindowedHost(const WindowedHost&) = delete;
    WindowedHost& operator=(const WindowedHost&) = delete;

    // False (logged) without a display or GL; sound is optional.
    bool Open();
    // One frame; false once the window was closed or the game quit.
    bool Frame();
    // Waits until the next frame is due when the display doesn't pace the swaps (no vsync):
    // frames then come at the app's target frame rate instead of as fast as the CPU allows.
    void Pace();
    // Draws the world as it is now and saves it as a PNG at `scale` times the window's size.
    bool Screenshot(const std::string& path, int scale, std::string& error);
    bool audioOpen() const;

private:
    void PollInput();
    void Draw();

    Engine& engine_;
    WindowedOptions options_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<gfx::GlRenderer> renderer_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SceneRenderer> scene_;
    std::shared_ptr<GlScreenshot> screenshots_;
    std::shared_ptr<GlTextLayout> textLayout_;
    WindowInput input_;
    gfx::RenderFrame frame_;
    std::vector<WindowEvent> events_;
    double lastTime_ = -1;
    double nextFrameAt_ = -1;
    bool open_ = false;
    bool closed_ = false;
};

}  // namespace seabed
