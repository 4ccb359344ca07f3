#include "engine/web/page_loop.hpp"

#include <emscripten.h>

namespace seabed::web {
namespace {

std::function<bool()> pageFrame;

void OnAnimationFrame() {
    static bool first = true;
    if (!pageFrame()) emscripten_cancel_main_loop();
    if (first) {
        first = false;
        // The page takes its loading screen down once there is a picture to show.
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

}  // namespace

void RunPageLoop(std::function<bool()> frame) {
    pageFrame = std::move(frame);
    // Zero frames per second: the browser's requestAnimationFrame sets the pace, as vsync
    // does on the desktop. The last argument keeps the callers' stack, as a loop would.
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
}

}  // namespace seabed::web
