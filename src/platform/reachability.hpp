#pragma once
// Network reachability as the device reports it, and a ping service: one echo request to an
// IPv4 address, polled for completion once per frame.
#include <memory>
#include <string>

#include "platform/world.hpp"

namespace seabed {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability internetReachability() const = 0;
    bool reachable() const { return internetReachability() != NetworkReachability::NotReachable; }
};

class Ping {
public:
    virtual ~Ping() = default;
    // Polls for the echo; true once it has arrived. Cheap enough to call every frame.
    virtual bool isDone() = 0;
    // Round-trip time in whole milliseconds; -1 until done.
    virtual int time() const = 0;
    virtual const std::string& ip() const = 0;
};

class PingService {
public:
    virtual ~PingService() = default;
    // Sends the echo request now. A bad address gives a ping that never completes.
    virtual std::unique_ptr<Ping> CreatePing(const std::string& address) = 0;
    // The address a connectivity probe pings (a setting of the device).
    virtual const std::string& probeTarget() const = 0;
};

// Whether the world's device reports any reachability; no service means offline.
inline bool DeviceReachable(const World& world) {
    const Reachability* r = world.Service<Reachability>();
    return r && r->reachable();
}

}  // namespace seabed
