/*
 * Owns the game's window, its GL context and the input devices SDL opens. Open loads SDL, starts
 * video, tries several kinds of GL context until one works, then opens the sensors; Close undoes
 * whatever part of that succeeded. Each frame PollEvents drains SDL's queue, handling pads, quit
 * and the fullscreen key itself and leaving the rest to the translator. The methods that use the
 * window do nothing, or give zero or false, while there is none.
 */
#include "engine/window/sdl_window.hpp"

#include <string>

#include "engine/window/sdl_event_translator.hpp"
#include "engine/window/sdl_library.hpp"
#include "engine/window/url_policy.hpp"
#include "platform/log.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/web/page_bridge.hpp"
#endif

namespace seabed {
namespace {
// Reached only once the library is loaded: by Open, or by the calls that may come without a
// window, which load it themselves.
const sdl::Library& Sdl() { return sdl::Loaded(); }
}  // namespace

SdlWindow::SdlWindow() : translator_(std::make_unique<SdlEventTranslator>()) {}

SdlWindow::~SdlWindow() { Close(); }

// Makes one attempt at a window with a context. On failure window_ and context_ are both null
// again, which is how Open can tell that no attempt worked.
bool SdlWindow::CreateWith(const WindowOptions& options, int major, int minor, int profile) {
    // Attributes outlive a failed attempt: without the reset, the last try with the driver's
    // defaults would still ask for the version that was just refused.
    Sdl().GL_ResetAttributes();
    Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depthBuffer ? 24 : 0);
    Sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    Sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    Sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Major version 0 means no request, which leaves version and profile to the driver.
    if (major > 0) {
        Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        if (profile == SDL_GL_CONTEXT_PROFILE_CORE) {
            Sdl().GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // The canvas follows the page's size (set by its style sheet) at the device's pixel ratio.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // The GL attributes have to be set by now, because the window's pixel format is chosen when it
    // is created.
    window_ = Sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window_ == nullptr) return false;
    context_ = Sdl().GL_CreateContext(window_);
    if (context_ == nullptr) {
        // The next attempt needs a new window, since this one was made for the attributes that
        // failed.
        Sdl().DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    return true;
}

bool SdlWindow::Open(const WindowOptions& options) {
    // A window that is already open stays as it is, and the new options are ignored.
    if (window_ != nullptr) return true;
    std::string missing;
    if (!sdl::Load(missing)) {
        log::Error("window: no video: {}", missing);
        return false;
    }
    // The game reads touches as touches and the mouse as touch 0; SDL's copies of one as the
    // other would count every press twice.
    Sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("window: no video: {}", Sdl().GetError());
        return false;
    }
    // Noted at once, so that each Close on the failure paths below shuts video down again.
    videoStarted_ = true;
    // Without a display SDL falls back to drivers that draw nowhere: the game would run, unseen
    // and uncapped, until killed. They are for whoever asks for them by name.
    const std::string driver = Sdl().GetCurrentVideoDriver() ? Sdl().GetCurrentVideoDriver() : "";
    const char* asked = Sdl().getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; with the variable unset, or naming
    // another driver, it is refused.
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        log::Error("window: no display (only SDL's invisible '{}' video driver is available)",
                   driver);
        Close();
        return false;
    }

    struct Attempt {
        int major, minor, profile;
        const char* label;
    };
    const Attempt desktop = {3, 3, SDL_GL_CONTEXT_PROFILE_CORE, "OpenGL 3.3 core"};
    const Attempt es = {3, 0, SDL_GL_CONTEXT_PROFILE_ES, "OpenGL ES 3.0"};
    const Attempt any = {0, 0, 0, "the driver's default OpenGL"};
#ifdef __EMSCRIPTEN__
    const bool gles = true;  // the browser's WebGL 2 is GL ES 3.0
#else
    const bool gles = options.gles;
#endif
    // The preferred kind comes first and the other second: without `gles` the order is 3.3 core,
    // ES 3.0, then the default.
    const Attempt order[3] = {gles ? es : desktop, gles ? desktop : es, any};
    for (const Attempt& a : order) {
        if (CreateWith(options, a.major, a.minor, a.profile)) {
            contextDescription_ = a.label;
            break;
        }
        log::Info("window: no {} context ({}), trying the next", a.label, Sdl().GetError());
    }
    if (window_ == nullptr) {
        log::Error("window: cannot create a GL window: {}", Sdl().GetError());
        Close();
        return false;
    }
    log::Info("window: {} context", contextDescription_);
#ifndef __EMSCRIPTEN__
    // In the browser the page's animation frames set the pace (see web/page_loop).
    if (Sdl().GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        log::Info("window: no vsync: {}", Sdl().GetError());
    }
    // Read back instead of trusting the request, because a driver may not grant it. An interval of
    // -1, adaptive vsync, counts as on.
    vsync_ = options.vsync && Sdl().GL_GetSwapInterval() != 0;
#else
    vsync_ = true;  // animation frames come at the display's pace
#endif
    // The real size may differ from the one asked for, and the translator needs it to place the
    // first touch.
    translator_->SetWindowSize(WindowSize());
    OpenControllersAndSensors();
    // Lets a window opened again after a quit run, as PollEvents would otherwise return false
    // straight away.
    quit_ = false;
    return true;
}

// Failure here is only logged: Open still succeeds and the game runs without pads and sensors.
void SdlWindow::OpenControllersAndSensors() {
    if (Sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        log::Info("window: no game controllers or sensors: {}", Sdl().GetError());
        return;
    }
    inputStarted_ = true;
    // Pads present at start arrive as device-added events too; the sensors do not.
    for (int i = 0; i < Sdl().NumSensors(); ++i) {
        if (Sdl().SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* sensor = Sdl().SensorOpen(i)) {
            sensors_.push_back(sensor);
            log::Info("window: accelerometer {}", Sdl().SensorGetName(sensor));
        }
    }
}

// Takes things down in reverse: devices before their subsystem, the context before its window,
// video last. Everything is guarded and reset, so a second call does nothing, and closing a window
// that was never opened does not touch SDL at all.
void SdlWindow::Close() {
    for (void* c : controllers_) Sdl().GameControllerClose(static_cast<SDL_GameController*>(c));
    controllers_.clear();
    for (void* s : sensors_) Sdl().SensorClose(static_cast<SDL_Sensor*>(s));
    sensors_.clear();
    if (inputStarted_) Sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
    inputStarted_ = false;
    if (context_ != nullptr) Sdl().GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_ != nullptr) Sdl().DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

// Replaces the contents of `out` with the events since the last call. Returns false once a quit
// has been seen, and keeps doing so until the next successful Open.
bool SdlWindow::PollEvents(std::vector<WindowEvent>& out) {
    out.clear();
    SDL_Event e;
    std::string missing;
    // Polling may come without a window, so the library is loaded here if needed. If it cannot be,
    // the loop is skipped and `out` gets no SDL events.
    while (sdl::Load(missing) && Sdl().PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_CONTROLLERDEVICEADDED:
                // In an added event `which` is a device index, but in a removed event it is an
                // instance id. The index is only good for opening the pad; the game is given the
                // instance id, which later events also carry.
                if (SDL_GameController* pad = Sdl().GameControllerOpen(e.cdevice.which)) {
                    controllers_.push_back(pad);
                    WindowEvent w;
                    w.type = WindowEventType::ControllerAdded;
                    w.controller = Sdl().JoystickInstanceID(Sdl().GameControllerGetJoystick(pad));
                    out.push_back(w);
                    log::Info(
                        "window: game controller {}",
                        (Sdl().GameControllerName(pad) ? Sdl().GameControllerName(pad) : "?"));
                }
                // Skips the translator, since the pad's event has just been made here.
                continue;
            case SDL_CONTROLLERDEVICEREMOVED: {
                for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                    auto* pad = static_cast<SDL_GameController*>(*it);
                    if (Sdl().JoystickInstanceID(Sdl().GameControllerGetJoystick(pad)) ==
                        e.cdevice.which) {
                        Sdl().GameControllerClose(pad);
                        controllers_.erase(it);
                        // Erasing invalidates the iterator, so the search has to stop here.
                        break;
                    }
                }
                // Sent even when no open pad matched.
                WindowEvent w;
                w.type = WindowEventType::ControllerRemoved;
                w.controller = e.cdevice.which;
                out.push_back(w);
                continue;
            }
            case SDL_KEYDOWN:
                // Ignoring repeats keeps a held F11 from flipping the mode over and over. The key
                // still goes on to the translator, so the game sees it as well.
                if (e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) SetFullscreen(!fullscreen());
                break;
            case SDL_QUIT:
                // The loop goes on, so the Quit event and those queued behind it still reach
                // `out`.
                quit_ = true;
                break;
            default:
                break;
        }
        translator_->Translate(e, out);
    }
#ifdef __EMSCRIPTEN__
    web::TakePageEvents(out);
#endif
    return !quit_;
}

void SdlWindow::Swap() {
    if (window_ != nullptr) Sdl().GL_SwapWindow(window_);
}

void SdlWindow::MakeCurrent() {
    if (window_ != nullptr) Sdl().GL_MakeCurrent(window_, context_);
}

// The size in pixels, for rendering. It can be larger than WindowSize on a high-density display:
// at a pixel ratio of 2, an 800 wide window has 1600 pixels.
glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size(0);
    if (window_ != nullptr) Sdl().GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 size(0);
    if (window_ != nullptr) Sdl().GetWindowSize(window_, &size.x, &size.y);
    return size;
}

bool SdlWindow::fullscreen() const {
    // The desktop flag includes the bit of ordinary fullscreen, so the whole mask is compared; a
    // plain non-zero test would also accept the other mode.
    return window_ != nullptr && (Sdl().GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                     SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::SetFullscreen(bool on) {
    if (window_ == nullptr) return;
    if (Sdl().SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::Error("window: cannot change fullscreen: {}", Sdl().GetError());
    }
}

// Checks the address before anything else, so a refused one never reaches SDL. True means SDL
// accepted the request, not that a page was shown.
bool SdlWindow::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // The refused text goes to the log as printable characters only, and not too much.
        std::string shown = url.substr(0, 200);
        for (char& c : shown) {
            // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
            // negative there and all turn into '?'.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        }
        log::Error("window: refused to open \"{}\": only http and https links", shown);
        return false;
    }
    std::string missing;
    // A link may be opened before any window has loaded the library.
    if (!sdl::Load(missing)) {
        log::Error("window: cannot open {}: {}", url, missing);
        return false;
    }
    if (Sdl().OpenURL(url.c_str()) != 0) {
        log::Error("window: cannot open {}: {}", url, Sdl().GetError());
        return false;
    }
    return true;
}

}  // namespace seabed
