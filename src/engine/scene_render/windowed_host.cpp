#include "engine/scene_render/windowed_host.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/render/gl_renderer.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene_render/gl_screenshot.hpp"
#include "engine/scene_render/gl_text_layout.hpp"
#include "engine/scene_render/scene_renderer.hpp"
#include "engine/sound/audio_service.hpp"
#include "engine/window/sdl_audio_device.hpp"
#include "engine/window/sdl_window.hpp"
#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/screenshot.hpp"
#include "platform/text_layout.hpp"
#include "platform/transform.hpp"

namespace seabed {
namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WindowedHost::WindowedHost(Engine& engine, WindowedOptions options)
    : engine_(engine), options_(std::move(options)), input_(options_.pad) {}

WindowedHost::~WindowedHost() {
    // The sound thread reads the mixer; stop it before anything else goes.
    if (audio_) audio_->Close();
    World& world = engine_.world();
    world.hooks().render = nullptr;
    world.app().urlOpener = nullptr;
    // The world keeps its services; they must not reach the renderer once it is gone. Its GL
    // objects need the window's context, so the renderer goes before the window.
    if (screenshots_) screenshots_->Detach();
    if (textLayout_) textLayout_->Detach();
    renderer_.reset();
    window_.reset();
}

bool WindowedHost::Open() {
    window_ = std::make_unique<SdlWindow>();
    WindowOptions wo;
    wo.vsync = options_.vsync;
    wo.hidden = options_.hidden;
    // The quality level in force now (the stored one) decides; a level chosen later that
    // wants the window's depth draws its scene offscreen instead, at a little more cost.
    wo.depthBuffer = gfx::SceneDrawnInWindow(
        static_cast<gfx::Quality>(std::clamp(engine_.world().app().qualityLevel(), 0, 2)));
    if (!window_->Open(wo)) {
        log::Error("window: cannot open a window (is there a display?)");
        return false;
    }
    renderer_ = std::make_unique<gfx::GlRenderer>();
    if (!renderer_->Init()) {
        log::Error("window: the renderer did not start on {}", window_->contextDescription());
        return false;
    }
    scene_ = std::make_unique<SceneRenderer>();
    World& world = engine_.world();
    screenshots_ = std::make_shared<GlScreenshot>(*renderer_);
    textLayout_ = std::make_shared<GlTextLayout>(*renderer_);
    world.AddService<ScreenshotService>(screenshots_);
    world.AddService<TextLayoutService>(textLayout_);
    world.app().dataDir = engine_.dataDir().string();
    SdlWindow* window = window_.get();
    world.app().urlOpener = [window](const std::string& url) { return window->OpenUrl(url); };
    // Drawing happens inside the world's frame, after LateUpdate and before end-of-frame
    // routines, so a screenshot taken at the end of a frame sees that frame.
    world.hooks().render = [this] { Draw(); };

    const glm::ivec2 size = window_->DrawableSize();
    world.app().screenWidth = size.x;
    world.app().screenHeight = size.y;
    WindowEvent resized;
    resized.type = WindowEventType::Resized;
    resized.size = window_->WindowSize();
    input_.Apply(resized, world.input(), 1.0f, size.y);

    audio_ = std::make_unique<SdlAudioDevice>();
    if (auto* sound = world.Service<AudioService>()) {
        Mixer* mixer = &sound->mixer;
        if (!audio_->Open([mixer](float* samples, int frames) { mixer->Render(samples, frames); }))
            log::Info("window: no sound device, playing silent");
    }
    open_ = true;
    return true;
}

bool WindowedHost::audioOpen() const { return audio_ && audio_->isOpen(); }

void WindowedHost::PollInput() {
    World& world = engine_.world();
    if (!window_->PollEvents(events_)) closed_ = true;
    const glm::ivec2 drawable = window_->DrawableSize();
    const glm::ivec2 windowSize = window_->WindowSize();
    const float pixelScale =
        windowSize.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(windowSize.x) : 1.0f;
    for (const WindowEvent& e : events_) {
        input_.Apply(e, world.input(), pixelScale, drawable.y);
        if (e.type == WindowEventType::FocusLost && options_.onFocusLost) options_.onFocusLost();
        if (e.type == WindowEventType::Quit) closed_ = true;
    }
    world.app().screenWidth = drawable.x;
    world.app().screenHeight = drawable.y;
}

bool WindowedHost::Frame() {
    if (!open_ || closed_) return false;
    PollInput();
    const double now = Now();
    float dt = lastTime_ < 0 ? engine_.FrameDelta() : static_cast<float>(now - lastTime_);
    lastTime_ = now;
    if (dt > kMaxFrameSeconds) dt = kMaxFrameSeconds;
    if (dt < 0) dt = 0;
    World& world = engine_.world();
    if (options_.beforeFrame) options_.beforeFrame();
    if (auto* sound = world.Service<AudioService>()) {
        if (Camera* cam = Camera::Main(world))
            sound->mixer.SetListener(cam->transform().position(), cam->transform().rotation());
    }
    engine_.Frame(dt);
    window_->Swap();
    // Closing the window ends the game as quitting from a menu would.
    if (closed_) world.app().Quit();
    return !world.app().quitRequested();
}

void WindowedHost::Pace() {
    if (!open_ || window_->vsync()) return;
    const int rate = std::clamp(engine_.world().app().targetFrameRate, 1, 1000);
    const double period = 1.0 / rate;
    double now = Now();
    if (nextFrameAt_ > now) {
        std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
        now = Now();
    }
    // On time, the next frame is one period after this one was due, so the cadence stays
    // even; a frame that ran late restarts the schedule rather than hurrying the next ones.
    const bool late = nextFrameAt_ < 0 || now - nextFrameAt_ > period;
    nextFrameAt_ = late ? now + period : nextFrameAt_ + period;
}

void WindowedHost::Draw() {
    const glm::ivec2 size = window_->DrawableSize();
    scene_->Fill(engine_.world(), frame_, size.x, size.y);
    renderer_->Render(frame_, size.x, size.y);
}

bool WindowedHost::Screenshot(const std::string& path, int scale, std::string& error) {
    if (!open_) {
        error = "screenshot: no window";
        return false;
    }
    // The world may have changed since the last frame was drawn (a scene just loaded): draw it
    // as it is now so the picture matches what the next frame shows.
    Draw();
    if (!screenshots_->Capture(path, scale)) {
        error = "screenshot: could not write " + path;
        return false;
    }
    return true;
}

}  // namespace seabed
