// A real ICMP echo to the loopback address (never anywhere else).
#include "outside/net/icmp_ping.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "outside/net/icmp_ping_service.hpp"

namespace seabed {
namespace {

// Sends an echo through the operating system's own sockets, so it waits in real time and polls
// isDone, unlike the tests on simulated time. It is skipped where the kernel grants no ICMP
// socket, since no answer could then arrive.
TEST(IcmpPing, LoopbackRoundTrip) {
    IcmpPingService service("127.0.0.1");
    std::unique_ptr<Ping> ping = service.CreatePing("127.0.0.1");
    auto* icmp = static_cast<IcmpPing*>(ping.get());
    if (icmp->socketKind() == IcmpPing::SocketKind::None)
        GTEST_SKIP() << "the kernel allows neither a datagram ICMP socket "
                        "(net.ipv4.ping_group_range) nor a raw socket (CAP_NET_RAW)";
    EXPECT_EQ(ping->time(), -1);
    // The two-second limit turns a lost echo into a failed assertion instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!ping->isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ping->isDone());
    // Zero is a valid result, as a loopback echo can take less than a millisecond; -1 means no
    // answer yet.
    EXPECT_GE(ping->time(), 0);
    EXPECT_LT(ping->time(), 1000);
    EXPECT_EQ(ping->ip(), "127.0.0.1");
}

TEST(IcmpPing, BadAddressNeverCompletes) {
    IcmpPingService service("127.0.0.1");
    std::unique_ptr<Ping> ping = service.CreatePing("not-an-address");
    EXPECT_FALSE(ping->isDone());
    EXPECT_EQ(ping->time(), -1);
}

}  // namespace
}  // namespace seabed
