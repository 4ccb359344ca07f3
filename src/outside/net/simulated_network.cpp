/*
 * Answers pings from a clock instead of a socket. CreatePing() copies the current delay into a new
 * SimulatedPing, which compares it with the time passed whenever it is polled, so changing the
 * delay or the online switch later affects only pings created afterwards. Command() maps text
 * commands onto the same setters.
 */
#include "outside/net/simulated_network.hpp"

#include <cmath>
#include <utility>

namespace seabed {

namespace {

class SimulatedPing final : public Ping {
public:
    // The clock is read through the member now_, as the parameter has already been moved from;
    // now_ must therefore stay declared before start_.
    SimulatedPing(std::function<double()> now, std::string address, int ms)
        : now_(std::move(now)), address_(std::move(address)), ms_(ms), start_(now_()) {}
    // A delay of 0 completes on the first poll, and a negative one never completes.
    bool isDone() override {
        if (done_) return true;
        // A small margin so that "50 ms" at 60 frames a second completes on the third frame
        // rather than depending on float rounding of the frame times.
        if (ms_ >= 0 && (now_() - start_) * 1000.0 + 1e-6 >= ms_) done_ = true;
        return done_;
    }
    // Reports the configured delay rather than the measured one, so the result does not vary with
    // the frame rate.
    int time() const override { return done_ ? ms_ : -1; }
    const std::string& ip() const override { return address_; }

private:
    std::function<double()> now_;
    std::string address_;
    int ms_;
    double start_;
    bool done_ = false;
};

}  // namespace

SimulatedNetwork::SimulatedNetwork(std::function<double()> now, std::string probeTarget)
    : now_(std::move(now)), probeTarget_(std::move(probeTarget)) {}

NetworkReachability SimulatedNetwork::internetReachability() const {
    return online_ ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable;
}

std::unique_ptr<Ping> SimulatedNetwork::CreatePing(const std::string& address) {
    ++pingsCreated_;
    lastAddress_ = address;
    // Offline, nothing comes back.
    return std::make_unique<SimulatedPing>(now_, address, online_ ? pingMs_ : -1);
}

bool SimulatedNetwork::Command(const std::vector<std::string>& words, std::string& error,
                               bool pingIsReal) {
    if (words.size() == 2 && (words[1] == "online" || words[1] == "offline")) {
        SetOnline(words[1] == "online");
        return true;
    }
    if (words.size() == 3 && words[1] == "ping") {
        // Only the ping delay is refused when the real service is in use; online and offline are
        // handled above and still take effect.
        if (pingIsReal) {
            error = "net ping: the ping service is the real one (net.json mode \"real\")";
            return false;
        }
        if (words[2] == "lost") {
            SetPingMs(-1);
            return true;
        }
        try {
            std::size_t used = 0;
            const int ms = std::stoi(words[2], &used);
            // stoi stops at the first character that is not part of the number, so "30ms" gives 30
            // with used at 2 of 4 and is refused. Text without a number, or with one too large for
            // an int, throws and ends in the same error.
            if (used == words[2].size() && ms >= 0) {
                SetPingMs(ms);
                return true;
            }
        } catch (const std::exception&) {
        }
        error = "net ping: expected milliseconds or 'lost', got '" + words[2] + "'";
        return false;
    }
    error = "usage: net online|offline | net ping MS|lost";
    return false;
}

}  // namespace seabed
