#pragma once
// The device's network as headless runs and tests see it: reachability is a switch, and an
// echo "arrives" after a set round-trip time of real (unscaled) frame time, or never. No
// packet leaves the process. The harness turns it with "net online|offline" and
// "net ping MS|lost".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/reachability.hpp"

namespace seabed {

class SimulatedNetwork final : public Reachability, public PingService {
public:
    // `now` reads the unscaled seconds of the running world.
    SimulatedNetwork(std::function<double()> now, std::string probeTarget);

    NetworkReachability internetReachability() const override;
    std::unique_ptr<Ping> CreatePing(const std::string& address) override;
    const std::string& probeTarget() const override { return probeTarget_; }

    void SetOnline(bool online) { online_ = online; }
    void SetPingMs(int ms) { pingMs_ = ms < 0 ? -1 : ms; }  // -1: lost
    int pingsCreated() const { return pingsCreated_; }
    const std::string& lastPingAddress() const { return lastAddress_; }

    // "net online|offline", "net ping MS|lost"; `words` starts with "net".
    bool Command(const std::vector<std::string>& words, std::string& error, bool pingIsReal);

private:
    std::function<double()> now_;
    std::string probeTarget_;
    bool online_ = true;
    int pingMs_ = 30;
    int pingsCreated_ = 0;
    std::string lastAddress_;
};

}  // namespace seabed
