/*
 * Drives one banner and one interstitial through class-wide state. Start initialises the service,
 * translates the game's own size and position enums into NetA's and then requests both ads, so the
 * identifiers must be filled in before it runs. A request builds a new ad object, attaches its
 * event handlers and then loads it; showing or closing an interstitial requests the next one. Both
 * requests return quietly when the world has no NetA service.
 */
#include "ads/net_a_vesk.hpp"

#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed {

// Statics outlive any one world, so a test must put them back by hand. adPosition returns to Top
// while bannerPosition returns to Bottom; Start derives the first from the second again.
void NetA_Vesk::ResetClassState() {
    bannerView.reset();
    interstitial.reset();
    bannerID.clear();
    interstitialID.clear();
    appId.clear();
    testDeviceId.clear();
    bannerSize = BannerSize::Banner;
    bannerPosition = BannerPosition::Bottom;
    adSize = NetAAdSize::Banner;
    adPosition = NetAAnchor::Top;
}

void NetA_Vesk::Start() {
    NetA* netA = world().Service<NetA>();
    // An empty app id skips only the initialisation; the two requests below still go out.
    if (netA && !appId.empty()) netA->Initialize(appId);
    world().DontDestroyOnLoad(&gameObject());

    // By name; a value outside the enum keeps the earlier choice.
    switch (bannerPosition) {
        case BannerPosition::Bottom:
            adPosition = NetAAnchor::Bottom;
            break;
        case BannerPosition::Top:
            adPosition = NetAAnchor::Top;
            break;
        case BannerPosition::TopLeft:
            adPosition = NetAAnchor::TopLeft;
            break;
        case BannerPosition::TopRight:
            adPosition = NetAAnchor::TopRight;
            break;
        case BannerPosition::BottomLeft:
            adPosition = NetAAnchor::BottomLeft;
            break;
        case BannerPosition::BottomRight:
            adPosition = NetAAnchor::BottomRight;
            break;
        case BannerPosition::Center:
            adPosition = NetAAnchor::Center;
            break;
    }
    switch (bannerSize) {
        case BannerSize::Banner:
            adSize = NetAAdSize::Banner;
            break;
        case BannerSize::SmartBanner:
            adSize = NetAAdSize::SmartBanner;
            break;
        case BannerSize::MediumRectangle:
            adSize = NetAAdSize::MediumRectangle;
            break;
        case BannerSize::IABBanner:
            adSize = NetAAdSize::IABBanner;
            break;
        case BannerSize::Leaderboard:
            adSize = NetAAdSize::Leaderboard;
            break;
    }

    // Must follow both switches: RequestBanner reads adSize and adPosition, and with the initial
    // Bottom choice it would otherwise create the banner at Top.
    RequestBanner(world());
    RequestInterstitial(world());
}

NetAAdRequest NetA_Vesk::createAdRequest() {
    NetAAdRequest request;
    if (!testDeviceId.empty()) request.testDevices.push_back(testDeviceId);
    return request;
}

void NetA_Vesk::RequestBanner(World& world) {
    NetA* netA = world.Service<NetA>();
    if (!netA) return;
    // Only the newest banner is kept; an older one would stay on screen with no owner.
    if (bannerView) bannerView->Destroy();
    bannerView = netA->CreateBannerView(bannerID, adSize, adPosition);
    NetAAdEvents events;
    events.onLoaded = [] { log::Debug("HandleAdLoaded event received."); };
    events.onFailedToLoad = [](const std::string& message) {
        log::Debug("HandleFailedToReceiveAd event received with message: {}", message);
    };
    events.onOpening = [] { log::Debug("HandleAdOpened event received"); };
    events.onClosed = [] { log::Debug("HandleAdClosed event received"); };
    events.onLeavingApplication = [] { log::Debug("HandleAdLeftApplication event received"); };
    // The handlers go on before LoadAd, so an outcome reported during the load call itself is not
    // missed.
    bannerView->SetEvents(std::move(events));
    bannerView->LoadAd(createAdRequest());
}

void NetA_Vesk::RequestInterstitial(World& world) {
    NetA* netA = world.Service<NetA>();
    if (!netA) return;
    // The old one is only let go: the library keeps it while it is still on screen.
    interstitial = netA->CreateInterstitial(interstitialID);
    // The handlers belong to no component, so the close handler carries the world pointer itself;
    // the world must outlive the interstitial.
    World* w = &world;
    NetAAdEvents events;
    events.onLoaded = [] { log::Debug("HandleInterstitialLoaded event received."); };
    events.onFailedToLoad = [](const std::string& message) {
        log::Debug("HandleInterstitialFailedToLoad event received with message: {}", message);
    };
    events.onOpening = [] { log::Debug("HandleInterstitialOpened event received"); };
    events.onClosed = [w] {
        RequestInterstitial(*w);
        log::Debug("HandleInterstitialClosed event received");
    };
    events.onLeavingApplication = [] {
        log::Debug("HandleInterstitialLeftApplication event received");
    };
    interstitial->SetEvents(std::move(events));
    interstitial->LoadAd(createAdRequest());
}

bool NetA_Vesk::IsInterstitialReady(World& world) {
    if (interstitial && interstitial->IsLoaded()) return true;
    RequestInterstitial(world);
    return false;
}

void NetA_Vesk::ShowInterstitial(World& world) {
    // Show comes first because RequestInterstitial replaces the static pointer; in the other order
    // the newly created ad would be shown in place of the loaded one.
    if (interstitial) interstitial->Show();
    RequestInterstitial(world);
}

void NetA_Vesk::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void NetA_Vesk::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
}

}  // namespace seabed
