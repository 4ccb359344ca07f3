/*
 * Routes button-style calls to the ad networks, fetching each service from the world at the time
 * of the call and checking it for null. Start fills NetB's four locations so that later calls can
 * find an ad to show, and the NetA calls go on to the static methods of NetA_Vesk. A finished NetD
 * video is paid from here through Data_Vesk, while a NetC video is paid by its own approval event.
 */
#include "ads/show_ads_vesk.hpp"

#include "ads/data_vesk.hpp"
#include "ads/net_a_vesk.hpp"
#include "platform/log.hpp"
#include "platform/toast.hpp"
#include "platform/world.hpp"

namespace seabed {

void ShowAds_Vesk::Awake() {
    if (!Instance) Instance = this;
}

void ShowAds_Vesk::Start() {
    // Inside this class the plain name NetB means the member function, so the network type needs
    // its namespace.
    seabed::NetB* netB = world().Service<seabed::NetB>();
    if (!netB) return;
    for (const char* location : {"MainMenuEnd", "MainMenuStart", "Static", "GameLoopEnd"}) {
        // Start runs again for each new facade, so locations that already hold an ad are skipped.
        if (netB->HasInterstitial(location)) continue;
        netB->CacheInterstitial(location);
        if (std::string_view(location) == "MainMenuStart") log::Debug("Cache NetB MM Start");
    }
}

// Shows the location's ad if one is cached; otherwise this call only caches, and a later call can
// show it.
void ShowAds_Vesk::NetBAt(const char* location) {
    seabed::NetB* netB = world().Service<seabed::NetB>();
    if (!netB) return;
    if (netB->HasInterstitial(location))
        netB->ShowInterstitial(location);
    else
        netB->CacheInterstitial(location);
}

void ShowAds_Vesk::NetBMMEnd() { NetBAt("MainMenuEnd"); }
void ShowAds_Vesk::NetBGLEnd() { NetBAt("GameLoopEnd"); }
void ShowAds_Vesk::NetBStatic() { NetBAt("Static"); }

void ShowAds_Vesk::NetB() {
    log::Debug("NetB MainMenuStart");
    seabed::NetB* netB = world().Service<seabed::NetB>();
    if (netB && netB->HasInterstitial("MainMenuStart")) {
        netB->ShowInterstitial("MainMenuStart");
        log::Debug("NetB Shown MainMenuStart");
        return;
    }
    log::Debug("NetB not available MainMenuStart");
    if (netB) netB->CacheInterstitial("MainMenuStart");
}

void ShowAds_Vesk::NetABanner() { NetA_Vesk::RequestBanner(world()); }

void ShowAds_Vesk::NetAInterstitial() {
    // The readiness check itself starts a load when it answers no, so a press without an ad
    // prepares a later one.
    if (NetA_Vesk::IsInterstitialReady(world())) NetA_Vesk::ShowInterstitial(world());
}

void ShowAds_Vesk::HideNetABanner() { NetA_Vesk::HideBanner(); }
void ShowAds_Vesk::DestroyNetABanner() { NetA_Vesk::DestroyBanner(); }

void ShowAds_Vesk::ShowNetC() {
    NetC* netC = world().Service<NetC>();
    if (netC && netC->HasPreloadedInterstitial()) netC->ShowInterstitial();
}

void ShowAds_Vesk::ShowNetCRewarded() {
    NetC* netC = world().Service<NetC>();
    if (netC && netC->IsRewardedInterstitialReady()) netC->ShowRewardedInterstitial();
}

void ShowAds_Vesk::ShowNetCBanner() {
    if (NetC* netC = world().Service<NetC>())
        netC->ShowBanner(NetC::kHorizontalCenter, NetC::kBottom);
}

void ShowAds_Vesk::HideNetCBanner() {
    if (NetC* netC = world().Service<NetC>()) netC->HideBanner();
}

void ShowAds_Vesk::DestroyNetCBanner() {}

void ShowAds_Vesk::ShowNetD() {
    seabed::NetD* netD = world().Service<seabed::NetD>();
    if (!netD || !netD->IsReady()) return;
    // Comes after the readiness check, so a press with no video ready leaves the panel as it was.
    if (GameObject* panel = simple.Get()) panel->SetActive(true);
    netD->Show();
}

void ShowAds_Vesk::ShowNetE() {
    if (GameObject* panel = rewarded.Get()) panel->SetActive(false);
    if (GameObject* panel = simple.Get()) panel->SetActive(false);
}

// The callback holds a Ref and a world pointer instead of this. With the facade alive,
// HandleShowResult pays and shows the toast; without it, only Finished pays, and no toast appears.
// The world must outlive the video.
void ShowAds_Vesk::ShowNetDRewarded(seabed::NetD& netD) {
    Ref<ShowAds_Vesk> self(this);
    World* w = &world();
    NetDShowOptions options;
    // The facade may be gone with its scene when the video closes; the payout still happens.
    options.resultCallback = [self, w](ShowResult result) {
        if (ShowAds_Vesk* me = self.Get())
            me->HandleShowResult(static_cast<int>(result));
        else if (result == ShowResult::Finished)
            Data_Vesk::RewardedAdWatched(*w);
    };
    netD.Show(seabed::NetD::kRewardedPlacement, std::move(options));
}

void ShowAds_Vesk::ShowNetDRewardedAd() {
    seabed::NetD* netD = world().Service<seabed::NetD>();
    if (netD && netD->IsReady(seabed::NetD::kRewardedPlacement)) ShowNetDRewarded(*netD);
}

void ShowAds_Vesk::ShowRewardedAd() {
    NetC* netC = world().Service<NetC>();
    if (netC && netC->IsRewardedInterstitialReady()) {
        netC->ShowRewardedInterstitial();  // pays through NetC's approval event
        // Stopping at the first ready network keeps one press to one video.
        return;
    }
    seabed::NetD* netD = world().Service<seabed::NetD>();
    if (netD && netD->IsReady(seabed::NetD::kRewardedPlacement)) {
        ShowNetDRewarded(*netD);
        return;
    }
    ShowToast(world(), "Video ad not available at this time", Toast::kShort);
}

// The plain int lets the reflected operation pass any number; one without a case here, such as 3,
// reaches default and does nothing.
void ShowAds_Vesk::HandleShowResult(int result) {
    switch (result) {
        case static_cast<int>(ShowResult::Failed):
            ShowToast(world(), "The ad failed to load", Toast::kShort);
            log::Error("The ad failed to be shown.");
            break;
        case static_cast<int>(ShowResult::Skipped):
            log::Debug("The ad was skipped before reaching the end.");
            ShowToast(world(), "try again to get reward", Toast::kShort);
            break;
        case static_cast<int>(ShowResult::Finished):
            log::Debug("The ad was successfully shown.");
            Data_Vesk::RewardedAdWatched(world());
            ShowToast(world(), "Reward hase added", Toast::kShort);
            break;
        default:
            break;
    }
}

}  // namespace seabed
