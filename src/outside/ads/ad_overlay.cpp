#include "outside/ads/ad_overlay.hpp"

#include "outside/ads/ad_banner_display.hpp"
#include "outside/ads/sim_ad_networks.hpp"
#include "platform/reflect.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {
void End(World& world, AdEnd end) {
    if (SimAdNetworks* hub = world.Service<SimAdNetworks>()) hub->CloseOverlay(end);
}
}  // namespace

void AdOverlay::Close() { End(world(), video ? AdEnd::Skipped : AdEnd::Dismissed); }
void AdOverlay::Skip() { End(world(), video ? AdEnd::Skipped : AdEnd::Dismissed); }
void AdOverlay::WatchToEnd() { End(world(), video ? AdEnd::PlayedOut : AdEnd::Dismissed); }

void AdNetworkPump::Update() {
    if (SimAdNetworks* hub = world().Service<SimAdNetworks>()) hub->Tick();
}

void RegisterAdSimTypes() {
    Register<AdOverlay>("AdOverlay");
    Register<AdNetworkPump>("AdNetworkPump");
    Register<AdBannerDisplay>("AdBannerDisplay");
}

}  // namespace seabed
