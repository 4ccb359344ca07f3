#pragma once
// The real ping service: every CreatePing sends one ICMP echo request (see IcmpPing).
#include <cstdint>
#include <string>

#include "platform/reachability.hpp"

namespace seabed {

class IcmpPingService final : public PingService {
public:
    explicit IcmpPingService(std::string probeTarget) : probeTarget_(std::move(probeTarget)) {}
    std::unique_ptr<Ping> CreatePing(const std::string& address) override;
    const std::string& probeTarget() const override { return probeTarget_; }

private:
    std::string probeTarget_;
    std::uint16_t nextSequence_ = 1;
};

}  // namespace seabed
