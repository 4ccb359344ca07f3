#include "engine/harness/frame_stats.hpp"

#include <algorithm>

namespace seabed {
namespace {
// Initialised before main() runs: the closest the program itself sees of its start.
const auto kProcessStart = std::chrono::steady_clock::now();
// The end of the first frame any FrameStats counted; a `stats reset` keeps it.
double firstFrameSeconds = 0.0;
}  // namespace

FrameStats::FrameStats() : runStart_(Clock::now()) { frameMs_.reserve(1 << 16); }

void FrameStats::BeginFrame() { frameStart_ = Clock::now(); }

void FrameStats::EndFrame(double simSeconds) {
    const auto d = Clock::now() - frameStart_;
    frameMs_.push_back(std::chrono::duration<float, std::milli>(d).count());
    if (firstFrameSeconds == 0.0)
        firstFrameSeconds = std::chrono::duration<double>(Clock::now() - kProcessStart).count();
    simSeconds_ = simSeconds;
}

nlohmann::json FrameStats::Summary() const {
    const double wall = std::chrono::duration<double>(Clock::now() - runStart_).count();
    std::vector<float> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) -> double {
        if (sorted.empty()) return 0.0;
        const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    };
    return {
        {"frames", frameMs_.size()},
        {"simSeconds", simSeconds_},
        {"wallSeconds", wall},
        {"firstFrameSeconds", firstFrameSeconds},
        {"fps", wall > 0 ? static_cast<double>(frameMs_.size()) / wall : 0.0},
        {"frameMs",
         {{"p50", pct(0.5)}, {"p99", pct(0.99)}, {"max", sorted.empty() ? 0.0 : sorted.back()}}}};
}

}  // namespace seabed
