/*
 * Gives each new ping the next 16-bit sequence number, which tells their replies apart.
 */
#include "outside/net/icmp_ping_service.hpp"

#include "outside/net/icmp_ping.hpp"

namespace seabed {

std::unique_ptr<Ping> IcmpPingService::CreatePing(const std::string& address) {
    return std::make_unique<IcmpPing>(address, nextSequence_++);
}

}  // namespace seabed
