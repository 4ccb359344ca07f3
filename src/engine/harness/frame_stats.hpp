#pragma once
// Per-frame wall-clock times of a run, for the harness's `stats` line, and how long the process
// took to finish its first frame (from the start of static initialisation, just after the
// program's libraries are loaded).
#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

namespace seabed {

class FrameStats {
public:
    FrameStats();
    void BeginFrame();
    void EndFrame(double simSeconds);
    nlohmann::json Summary() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point runStart_, frameStart_;
    std::vector<float> frameMs_;
    double simSeconds_ = 0;
};

}  // namespace seabed
