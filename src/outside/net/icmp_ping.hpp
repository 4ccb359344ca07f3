#pragma once
// One real ICMP echo request. Uses an unprivileged datagram ICMP socket where the kernel
// allows it, otherwise a raw socket; both are non-blocking and read only when polled, so a
// ping costs one recv per frame. The round-trip time is measured on the steady clock from
// the send to the poll that sees the reply, so it includes up to one frame of polling delay.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/reachability.hpp"

namespace seabed {

class IcmpPing final : public Ping {
public:
    enum class SocketKind { None, Datagram, Raw };

    IcmpPing(const std::string& address, std::uint16_t sequence);
    ~IcmpPing() override;
    IcmpPing(const IcmpPing&) = delete;
    IcmpPing& operator=(const IcmpPing&) = delete;

    bool isDone() override;
    int time() const override { return rttMs_; }
    const std::string& ip() const override { return address_; }

    // The socket kind the request went out on; None when neither could be opened or the
    // address is not a dotted-quad IPv4 address (such a ping never completes).
    SocketKind socketKind() const { return kind_; }

private:
    bool Matches(const unsigned char* data, long size) const;

    std::string address_;
    std::uint16_t id_ = 0;
    std::uint16_t sequence_;
    int fd_ = -1;
    SocketKind kind_ = SocketKind::None;
    std::chrono::steady_clock::time_point sent_;
    int rttMs_ = -1;
};

}  // namespace seabed
