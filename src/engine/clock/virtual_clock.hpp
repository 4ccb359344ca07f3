#pragma once
// The wall clock of headless runs: starts at the real time of start-up, runs on with the
// simulated (unscaled) time of the run, and jumps when the harness moves it
// ("clock advance SECONDS", "clock set ISO8601").
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.hpp"

namespace seabed {

class VirtualClock final : public WallClock {
public:
    // `elapsed` tells the simulated seconds of the run so far; empty means time stands still.
    VirtualClock(LocalSeconds start, std::function<double()> elapsed);

    LocalSeconds Now() const override;
    void Advance(LocalSeconds seconds) { offset_ += seconds; }
    void Set(LocalSeconds now) { offset_ += now - Now(); }

    // The harness command: "clock advance SECONDS" or "clock set 2026-12-22T21:50:00".
    bool Command(const std::vector<std::string>& words, std::string& error);

private:
    LocalSeconds Elapsed() const;
    LocalSeconds start_;
    LocalSeconds offset_ = 0;
    std::function<double()> elapsed_;
};

}  // namespace seabed
