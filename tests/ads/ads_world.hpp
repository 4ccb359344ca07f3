#pragma once
// A bare world with the simulated ad networks, network and remote configuration installed,
// the class-wide ad state of a fresh process, and every log line kept for assertions.
#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_caller_vesk.hpp"
#include "ads/ads_ids_vesk.hpp"
#include "ads/check_internet_connectivity_vesk.hpp"
#include "ads/data_vesk.hpp"
#include "ads/net_a_vesk.hpp"
#include "ads/net_c_vesk.hpp"
#include "ads/show_ads_vesk.hpp"
#include "app/install_ad_services.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "menus/store.hpp"
#include "outside/ads/sim_ad_networks.hpp"
#include "outside/ads/sim_net_a.hpp"
#include "outside/ads/sim_net_b.hpp"
#include "outside/ads/sim_net_c.hpp"
#include "outside/ads/sim_net_d.hpp"
#include "outside/net/simulated_network.hpp"
#include "outside/remote/local_remote_config.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed::test {

inline void ResetAdClassState() {
    AdsIds_Vesk::ResetClassState();
    NetA_Vesk::ResetClassState();
    NetC_Vesk::sdkKey.clear();
    CheckInternetConnectivity_Vesk::_instance.Reset();
    ShowAds_Vesk::Instance.Reset();
    Data_Vesk::instance.Reset();
}

struct AdsWorld {
    AdsWorld() : world(prefs, SEABED_TEST_DIR "/ads/assets") {
        ResetAdClassState();
        InstallAdServices(world);
        // The networks' chatter is logged at debug; the tests read it.
        log::SetLevel(log::Level::Debug);
        log::SetSink([this](log::Level level, std::string_view text) {
            logs.push_back((level == log::Level::Error ? "error: " : "") + std::string(text));
        });
    }
    ~AdsWorld() {
        log::SetSink({});
        log::SetLevel(log::Level::Info);
        ResetAdClassState();
    }

    SimAdNetworks& ads() { return *world.Service<SimAdNetworks>(); }
    SimNetA& netA() { return ads().netA(); }
    SimNetB& netB() { return ads().netB(); }
    SimNetC& netC() { return ads().netC(); }
    SimNetD& netD() { return ads().netD(); }
    SimulatedNetwork& net() {
        return static_cast<SimulatedNetwork&>(*world.Service<Reachability>());
    }
    LocalRemoteConfig& remote() {
        return static_cast<LocalRemoteConfig&>(*world.Service<RemoteConfig>());
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.RunFrame(dt);
    }
    void Seconds(double seconds, float dt = 1.0f / 60.0f) {
        const double end = world.time().unscaledTime + seconds - 1e-9;
        while (world.time().unscaledTime < end) world.RunFrame(dt);
    }
    int Logged(const std::string& line) const {
        return static_cast<int>(std::count(logs.begin(), logs.end(), line));
    }
    int Payouts() const { return Logged("Reward Received"); }

    // The start-up scene's ad objects: identifiers, NetA and NetC, as the boot scene holds
    // them. Their first-activation steps run in the next frame.
    GameObject* AdObjects() {
        GameObject* o = world.CreateObject("NetC_Vesk");
        o->AddComponent<AdsIds_Vesk>();
        o->AddComponent<NetA_Vesk>();
        o->AddComponent<NetC_Vesk>();
        return o;
    }
    // A coin store, so that payouts have somewhere to go (and log "Reward Received").
    Store* StoreObject() { return world.CreateObject("Store")->AddComponent<Store>(); }
    CheckInternetConnectivity_Vesk* Probe() {
        return world.CreateObject("Probe")->AddComponent<CheckInternetConnectivity_Vesk>();
    }
    // A placement panel, created hidden; Show() enables it (one placement attempt).
    AdsCaller_Vesk* Panel(AdLocation location) {
        GameObject* o = world.CreateObject("Panel");
        o->SetActive(false);
        auto* caller = o->AddComponent<AdsCaller_Vesk>();
        caller->adLocation = location;
        return caller;
    }
    static void Show(AdsCaller_Vesk* panel) {
        panel->gameObject().SetActive(false);
        panel->gameObject().SetActive(true);
    }

    MemoryPreferences prefs;
    World world;
    std::vector<std::string> logs;
};

}  // namespace seabed::test
