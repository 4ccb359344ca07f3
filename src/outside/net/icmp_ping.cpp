/*
 * Sends one IPv4 echo request from the constructor and then looks for the answer through repeated
 * isDone() calls. Two members carry the state: fd_ is open only while a reply is awaited, and
 * rttMs_ stays at -1 until one is accepted. A failure in the constructor leaves both at -1, so
 * isDone() keeps returning false.
 */
#include "outside/net/icmp_ping.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.hpp"

namespace seabed {

namespace {

constexpr std::size_t kPayload = 16;

// Adds up the data as big-endian 16-bit words, treats an odd last byte as a high byte, folds the
// carries back in and inverts the result. The folding has to loop because one pass can carry
// again: 0x1ffff gives 0x10000, which then gives 1.
std::uint16_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += (data[i] << 8) | data[i + 1];
    if (size % 2) sum += data[size - 1] << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

int OpenNonBlocking(int type) {
    const int fd = socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    return fd;
}

}  // namespace

IcmpPing::IcmpPing(const std::string& address, std::uint16_t sequence)
    : address_(address), sequence_(sequence) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
        log::Error("ping: '{}' is not an IPv4 address", address);
        return;
    }
    fd_ = OpenNonBlocking(SOCK_DGRAM);
    kind_ = SocketKind::Datagram;
    if (fd_ < 0) {
        fd_ = OpenNonBlocking(SOCK_RAW);
        kind_ = SocketKind::Raw;
    }
    if (fd_ < 0) {
        kind_ = SocketKind::None;
        log::Error("ping: no ICMP socket available: {}", std::strerror(errno));
        return;
    }
    // The kernel replaces the identifier of datagram ICMP sockets with its own; raw sockets
    // see every echo reply on the host, so they match on one of ours.
    id_ = static_cast<std::uint16_t>(getpid() & 0xffff);

    unsigned char packet[sizeof(icmphdr) + kPayload] = {};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.code = 0;
    header.un.echo.id = htons(id_);
    header.un.echo.sequence = htons(sequence_);
    // The checksum covers the whole packet with its own field at zero, so the header is copied
    // once for the sum and again with the result filled in.
    std::memcpy(packet, &header, sizeof header);
    for (std::size_t i = 0; i < kPayload; ++i)
        packet[sizeof header + i] = static_cast<unsigned char>(i);
    const std::uint16_t sum = Checksum(packet, sizeof packet);
    header.checksum = htons(sum);
    std::memcpy(packet, &header, sizeof header);

    sent_ = std::chrono::steady_clock::now();
    if (sendto(fd_, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) <
        0) {
        log::Error("ping: send failed: {}", std::strerror(errno));
        close(fd_);
        fd_ = -1;
    }
}

IcmpPing::~IcmpPing() {
    if (fd_ >= 0) close(fd_);
}

bool IcmpPing::Matches(const unsigned char* data, long size) const {
    long offset = 0;
    if (kind_ == SocketKind::Raw) {
        if (size < static_cast<long>(sizeof(iphdr))) return false;
        // The low four bits of the first byte give the IP header length in 32-bit words, so 5
        // means 20 bytes; with IP options it is longer.
        offset = (data[0] & 0x0f) * 4;  // raw sockets deliver the IP header too
    }
    if (size - offset < static_cast<long>(sizeof(icmphdr))) return false;
    icmphdr reply;
    std::memcpy(&reply, data + offset, sizeof reply);
    if (reply.type != ICMP_ECHOREPLY) return false;  // a raw socket also sees our own request
    if (ntohs(reply.un.echo.sequence) != sequence_) return false;
    return kind_ != SocketKind::Raw || ntohs(reply.un.echo.id) == id_;
}

bool IcmpPing::isDone() {
    // A reply in under a millisecond is truncated to 0, which is a valid time, so only a negative
    // value means unfinished.
    if (rttMs_ >= 0) return true;
    if (fd_ < 0) return false;
    unsigned char buffer[1500];
    for (;;) {
        const long got = recv(fd_, buffer, sizeof buffer, 0);
        if (got < 0) return false;  // EAGAIN: nothing yet; any other error: never completes
        // Packets that do not match are dropped and the next one is read at once, so a single poll
        // goes through the waiting packets until one matches or none is left.
        if (!Matches(buffer, got)) continue;
        const auto elapsed = std::chrono::steady_clock::now() - sent_;
        rttMs_ = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
        close(fd_);
        fd_ = -1;
        return true;
    }
}

}  // namespace seabed
