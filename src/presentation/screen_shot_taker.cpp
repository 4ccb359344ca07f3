/*
 * Writes numbered captures and keeps the counter in the preferences, so numbering carries on in
 * the next session. Both triggers go through Save, which asks PathFor for the file name and the
 * screenshot service for the picture.
 */
#include "presentation/screen_shot_taker.hpp"

#include "common/pref_keys.hpp"
#include "platform/log.hpp"
#include "platform/screenshot.hpp"
#include "platform/world.hpp"

namespace seabed {

void ScreenShotTaker::Start() { ssNo = world().prefs().GetInt(keys::ScreenshotNumber, 0); }

void ScreenShotTaker::Update() {
    if (!world().input().GetKeyDown(Key::A)) return;
    // The number is used before it advances: with ssNo at 4 this writes 4.png and stores 5.
    Save(ssNo);
    ++ssNo;
    world().prefs().SetInt(keys::ScreenshotNumber, ssNo);
}

void ScreenShotTaker::TakeScreenShot() {
    ssNo = world().prefs().GetInt(keys::ScreenshotNumber, 0) + 1;
    Save(ssNo);
    world().prefs().SetInt(keys::ScreenshotNumber, ssNo);
}

std::string ScreenShotTaker::PathFor(int number) const {
    // The name is built from the number only, so nothing from outside can steer the path.
    const std::string file = std::to_string(number) + ".png";
    const std::string& dir = world().app().dataDir;
    // Without a data folder the bare file name is relative to the working directory.
    if (dir.empty()) return file;
    return dir.back() == '/' ? dir + file : dir + "/" + file;
}

void ScreenShotTaker::Save(int number) {
    const std::string path = PathFor(number);
    auto* service = world().Service<ScreenshotService>();
    if (!service) {
        log::Error("ScreenShotTaker: no screen to capture, {} not written", path);
        return;
    }
    if (service->Capture(path, kScale)) log::Info("ScreenShotTaker: saved {}", path);
}

}  // namespace seabed
