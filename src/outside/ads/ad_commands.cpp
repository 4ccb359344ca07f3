#include "outside/ads/ad_commands.hpp"

#include "outside/ads/sim_ad_networks.hpp"
#include "outside/ads/sim_net_c.hpp"

namespace seabed {

namespace {
bool IsNetwork(const std::string& n) {
    return n == "NetA" || n == "NetB" || n == "NetC" || n == "NetD";
}
}  // namespace

bool RunAdCommand(SimAdNetworks& hub, const std::vector<std::string>& w, std::string& error) {
    if (w.size() == 2 && (w[1] == "close" || w[1] == "skip" || w[1] == "finish")) {
        if (!hub.overlay()) {
            error = "ad " + w[1] + ": no ad on screen";
            return false;
        }
        hub.CloseOverlay(w[1] == "finish" ? AdEnd::PlayedOut
                         : w[1] == "skip" ? AdEnd::Skipped
                                          : AdEnd::Dismissed);
        return true;
    }
    if (w.size() >= 3 && IsNetwork(w[1]) && (w[2] == "ready" || w[2] == "notready")) {
        if (w.size() > 4) {
            error = "usage: ad " + w[1] + " " + w[2] + " [WHERE]";
            return false;
        }
        hub.SetFill(w[1], w.size() == 4 ? w[3] : std::string(), w[2] == "ready");
        return true;
    }
    if (w.size() == 4 && w[1] == "NetD" && w[2] == "result") {
        if (!ParseShowResult(w[3], hub.config().videoResult)) {
            error = "ad NetD result: expected failed, skipped or finished, got '" + w[3] + "'";
            return false;
        }
        return true;
    }
    if (w.size() >= 4 && w[1] == "NetC" && w[2] == "event") {
        std::string text = w[3];
        for (std::size_t i = 4; i < w.size(); ++i) text += " " + w[i];
        hub.DeliverNetCEvent(hub.netC().listener(), text);
        return true;
    }
    error =
        "usage: ad NET ready|notready [WHERE] | ad NetD result failed|skipped|finished | "
        "ad NetC event TEXT | ad close|skip|finish";
    return false;
}

}  // namespace seabed
