#include "engine/web/page_bridge.hpp"

#include <emscripten.h>

namespace seabed::web {
namespace {

// Tilt arrives far more often than frames; only the newest reading matters.
struct PendingTilt {
    bool fresh = false;
    glm::vec3 gravity{0.0f, 0.0f, -1.0f};
};
PendingTilt pendingTilt;

}  // namespace

void TakePageEvents(std::vector<WindowEvent>& out) {
    if (!pendingTilt.fresh) return;
    pendingTilt.fresh = false;
    WindowEvent e;
    e.type = WindowEventType::Accelerometer;
    e.acceleration = pendingTilt.gravity;
    out.push_back(e);
}

// The copy itself lives in the page (web/shell.js, seabedStorage), which knows IDBFS.
EM_JS(void, RequestStorageSyncInPage, (), {
    if (Module.seabedStorage) Module.seabedStorage.sync();
});

void RequestStorageSync() { RequestStorageSyncInPage(); }

}  // namespace seabed::web

// Called by the page with gravity in g along the screen's axes (x right, y up, z out of the
// screen), as the desktop's accelerometer reports it.
extern "C" EMSCRIPTEN_KEEPALIVE void seabed_page_tilt(float x, float y, float z) {
    seabed::web::pendingTilt.fresh = true;
    seabed::web::pendingTilt.gravity = {x, y, z};
}
