#pragma once
// App services: what the game may ask of the device itself.
#include <functional>
#include <string>
#include <vector>

namespace seabed {

class App {
public:
    static constexpr int kSleepNever = -1;

    std::string identifier = "com.seabedracer.game";
    std::string version;
    // Where the game may write its own files (screenshots); "" = the working directory.
    std::string dataDir;
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 160;
    int sleepTimeout = 0;
    int targetFrameRate = 60;
    bool headless = false;
    float masterVolume = 1;  // mirrored into the mixer by SetMasterVolume
    // Attract mode: a waypoint driver drives the player's vehicle through the player's inputs.
    bool autopilot = false;

    int qualityLevel() const { return quality_; }
    // Quality levels: 0 low, 1 medium, 2 high (the names content shows are its own).
    void SetQualityLevel(int level);
    static constexpr int kQualityLevels = 3;

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Opens a link in the device's browser. Only http(s) links are passed on.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    std::function<bool(const std::string&)> urlOpener;  // set by the window backend

private:
    int quality_ = 1;
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
};

}  // namespace seabed
