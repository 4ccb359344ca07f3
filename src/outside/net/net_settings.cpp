/*
 * Builds the network settings from parsed JSON, starting with the defaults and replacing only
 * values that are present and of the right type. A wrong mode or pingMs is logged, while a wrong
 * probeTarget, simulated or online is skipped silently.
 */
#include "outside/net/net_settings.hpp"

#include "platform/json_read.hpp"
#include "platform/log.hpp"

namespace seabed {

NetSettings NetSettings::FromJson(const nlohmann::json& j) {
    NetSettings s;
    if (auto it = j.find("mode"); it != j.end()) {
        if (!it->is_string())
            log::Error("net.json: mode must be \"simulated\" or \"real\", got {}; using simulated",
                       JsonExcerpt(*it));
        else if (*it == "real")
#ifdef __EMSCRIPTEN__
            // A web page cannot send ICMP: in the browser the probe stays simulated.
            log::Info("net.json: real pings are not possible in a browser, using simulated");
#else
            // Each side of the #ifdef must hold exactly one statement, because the else below it
            // continues the same unbraced if chain.
            s.real = true;
#endif
        else if (*it != "simulated")
            log::Error("net.json: unknown mode {}, using simulated", JsonExcerpt(*it));
    }
    if (auto it = j.find("probeTarget"); it != j.end() && it->is_string()) s.probeTarget = *it;
    if (auto sim = j.find("simulated"); sim != j.end() && sim->is_object()) {
        if (auto o = sim->find("online"); o != sim->end() && o->is_boolean()) s.online = *o;
        if (auto p = sim->find("pingMs"); p != sim->end()) {
            int ms = 0;
            // Negative numbers all become -1, the single value for a lost echo, so -250 is stored
            // as -1.
            if (JsonToInteger(*p, ms))
                s.pingMs = ms < 0 ? -1 : ms;
            else
                log::Error(
                    "net.json: simulated.pingMs must be a whole number of milliseconds, got {}",
                    JsonExcerpt(*p));
        }
    }
    return s;
}

}  // namespace seabed
