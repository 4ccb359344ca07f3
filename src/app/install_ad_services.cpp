/*
 * Reads net.json, remote.json and ads.json from the world's assets folder and registers the
 * network, remote config and ad services built from them. The network comes first because remote
 * config asks it whether it is reachable. The Engine overload does the same and then gives the
 * harness, if there is one, the commands ad, net and remote to steer those objects.
 */
#include "app/install_ad_services.hpp"

#include <memory>

#include "ads/ads_ids_vesk.hpp"
#include "engine/harness/script_runner.hpp"
#include "engine/runtime/engine.hpp"
#include "outside/ads/ad_commands.hpp"
#include "outside/ads/sim_ad_networks.hpp"
#include "outside/ads/sim_net_a.hpp"
#include "outside/ads/sim_net_b.hpp"
#include "outside/ads/sim_net_c.hpp"
#include "outside/ads/sim_net_d.hpp"
#ifndef __EMSCRIPTEN__
#include "outside/net/icmp_ping_service.hpp"
#endif
#include "outside/net/net_settings.hpp"
#include "outside/net/simulated_network.hpp"
#include "outside/remote/json_file.hpp"
#include "outside/remote/local_remote_config.hpp"

namespace seabed {

namespace {

// The identifiers the build ships with: the "ids" object of ads.json (a missing or non-text
// entry stays empty).
AdsIds_Vesk::Ids ShippedAdIds(const nlohmann::json& ads) {
    const nlohmann::json ids = ads.value("ids", nlohmann::json::object());
    auto text = [&](const char* key) {
        // When ids is not an object, for example a list, each key reads as empty text.
        if (!ids.is_object()) return std::string();
        auto it = ids.find(key);
        return it != ids.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The values are matched to the members of Ids by position, and each is a string here, so
    // swapping two would still compile.
    return {text("adAppId"),    text("netABanner"), text("netAInterstitial"),
            text("netCSdkKey"), text("netDAdsId"),  text("testDeviceId")};
}

// What Install hands back, so the Engine overload can bind commands to the concrete objects behind
// the services.
struct Installed {
    std::shared_ptr<SimAdNetworks> ads;
    std::shared_ptr<SimulatedNetwork> network;
    std::shared_ptr<LocalRemoteConfig> remote;
    bool realPing = false;
};

Installed Install(World& world) {
    Installed in;
    const NetSettings net = NetSettings::FromJson(ReadConfigFile(world.assetsDir(), "net.json"));
    World* w = &world;
    // The clock reads unscaled time, so the simulated network's time runs on while the game is
    // paused.
    in.network =
        std::make_shared<SimulatedNetwork>([w] { return w->time().unscaledTime; }, net.probeTarget);
    in.network->SetOnline(net.online);
    in.network->SetPingMs(net.pingMs);
    // The same object also answers pings unless a real ping is chosen, so both services then
    // follow one simulated state.
    world.AddService<Reachability>(in.network);
    in.realPing = net.real;
#ifdef __EMSCRIPTEN__
    // No ICMP from a web page (NetSettings never asks for it there): the probe is simulated.
    world.AddService<PingService>(in.network);
#else
    if (net.real)
        world.AddService<PingService>(std::make_shared<IcmpPingService>(net.probeTarget));
    else
        world.AddService<PingService>(in.network);
#endif

    // The lambda below holds a raw pointer, so the network must outlive the remote config; the
    // world holds both as services.
    const SimulatedNetwork* reach = in.network.get();
    in.remote = std::make_shared<LocalRemoteConfig>(
        ReadConfigFile(world.assetsDir(), "remote.json"), [reach] { return reach->reachable(); });
    world.AddService<RemoteConfig>(in.remote);

    const nlohmann::json ads = ReadConfigFile(world.assetsDir(), "ads.json");
    in.ads = SimAdNetworks::Create(
        world, AdSimConfig::FromJson(ads.value("simulation", nlohmann::json::object())));
    world.AddService<SimAdNetworks>(in.ads);
    world.AddService<AdsIds_Vesk::Ids>(std::make_shared<AdsIds_Vesk::Ids>(ShippedAdIds(ads)));
    // The networks share the hub's lifetime.
    world.AddService<NetA>(std::shared_ptr<NetA>(in.ads, &in.ads->netA()));
    world.AddService<NetB>(std::shared_ptr<NetB>(in.ads, &in.ads->netB()));
    world.AddService<NetC>(std::shared_ptr<NetC>(in.ads, &in.ads->netC()));
    world.AddService<NetD>(std::shared_ptr<NetD>(in.ads, &in.ads->netD()));
    return in;
}

}  // namespace

void InstallAdServices(World& world) { Install(world); }

void InstallAdServices(Engine& engine, ScriptRunner* harness) {
    Installed in = Install(engine.world());
    if (!harness) return;
    // The commands capture raw pointers because the local handles end with this function. The
    // world's services keep the objects alive, so no command may run after the world is gone.
    SimAdNetworks* ads = in.ads.get();
    SimulatedNetwork* network = in.network.get();
    LocalRemoteConfig* remote = in.remote.get();
    const bool realPing = in.realPing;
    harness->AddCommand("ad", [ads](const std::vector<std::string>& words, std::string& error) {
        return RunAdCommand(*ads, words, error);
    });
    harness->AddCommand(
        "net", [network, realPing](const std::vector<std::string>& words, std::string& error) {
            return network->Command(words, error, realPing);
        });
    harness->AddCommand("remote",
                        [remote](const std::vector<std::string>& words, std::string& error) {
                            return remote->Command(words, error);
                        });
}

}  // namespace seabed
