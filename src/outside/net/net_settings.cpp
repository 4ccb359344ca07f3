#include "outside/net/net_settings.hpp"

#include "platform/log.hpp"

namespace seabed {

NetSettings NetSettings::FromJson(const nlohmann::json& j) {
    NetSettings s;
    const std::string mode = j.value("mode", std::string("simulated"));
    if (mode == "real")
        s.real = true;
    else if (mode != "simulated")
        log::Error("net.json: unknown mode '" + mode + "', using simulated");
    if (auto it = j.find("probeTarget"); it != j.end() && it->is_string()) s.probeTarget = *it;
    if (auto sim = j.find("simulated"); sim != j.end() && sim->is_object()) {
        if (auto o = sim->find("online"); o != sim->end() && o->is_boolean()) s.online = *o;
        if (auto p = sim->find("pingMs"); p != sim->end() && p->is_number_integer())
            s.pingMs = p->get<int>() < 0 ? -1 : p->get<int>();
    }
    return s;
}

}  // namespace seabed
