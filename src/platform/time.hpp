#pragma once
// Frame time as the game sees it. Scaled values stop while the time scale is 0 (pause).
namespace seabed {

struct Time {
    float deltaTime = 0;  // scaled; the fixed step inside physics-step hooks
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    double timeSinceLevelLoad = 0;
    float fixedDeltaTime = 0.02f;
    long frameCount = 0;
};

}  // namespace seabed
