#include "ads/check_internet_connectivity_vesk.hpp"

#include <utility>

#include "platform/world.hpp"

namespace seabed {

void CheckInternetConnectivity_Vesk::Awake() {
    if (!_instance) _instance = this;
}

void CheckInternetConnectivity_Vesk::OnDisable() {
    // Deactivation stops the routine; without this the probe would stay busy for good.
    busy = false;
    tempTime = 0;
}

void CheckInternetConnectivity_Vesk::CheckInternetConnection(Answer answer) {
    if (busy) return;
    busy = true;
    std::string address = pingAddress;
    if (address.empty())
        if (const PingService* service = world().Service<PingService>())
            address = service->probeTarget();
    StartCoroutine(StartPing(std::move(address), std::move(answer)));
}

Routine CheckInternetConnectivity_Vesk::StartPing(std::string address, Answer answer) {
    PingService* service = world().Service<PingService>();
    std::unique_ptr<Ping> ping = service ? service->CreatePing(address) : nullptr;
    const WaitForEndOfFrame endOfFrame;
    bool waited = false;
    while ((!ping || !ping->isDone()) && tempTime < timeOut) {
        tempTime += world().time().unscaledDeltaTime;
        co_await endOfFrame;
        waited = true;
    }
    // The answer never comes back inside the request, even for an instant echo.
    if (!waited) co_await endOfFrame;
    PingFinished(ping.get(), answer);
}

void CheckInternetConnectivity_Vesk::PingFinished(Ping* ping, const Answer& answer) {
    busy = false;
    const int rtt = ping ? ping->time() : -1;
    const bool reachable = tempTime < timeOut && rtt >= 0 && rtt <= kMaxRoundTripMs;
    tempTime = 0;
    if (answer) answer(reachable, ping);
}

}  // namespace seabed
