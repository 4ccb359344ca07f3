#pragma once
// Settings of the network services (assets/config/net.json):
//
//     {"mode": "simulated" | "real", "probeTarget": "1.1.1.1",
//      "simulated": {"online": true, "pingMs": 30}}
//
// "simulated" (the default) never sends a packet; "real" sends ICMP echo requests.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace seabed {

struct NetSettings {
    bool real = false;
    std::string probeTarget = "1.1.1.1";
    bool online = true;
    int pingMs = 30;  // -1: echoes are lost

    static NetSettings FromJson(const nlohmann::json& j);
};

}  // namespace seabed
