#include "ads/ads_caller_vesk.hpp"

#include <exception>

#include "ads/ads_ids_vesk.hpp"
#include "ads/check_internet_connectivity_vesk.hpp"
#include "ads/net_a_vesk.hpp"
#include "common/pref_keys.hpp"
#include "platform/ad_networks.hpp"
#include "platform/log.hpp"
#include "platform/reachability.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {
// A network library may throw; the placement logs it and ends there.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log::Error(e.what());
    } catch (...) {
        log::Error("ad network call failed");
    }
}
}  // namespace

void AdsCaller_Vesk::OnEnable() { WaitToAdLoad(); }

void AdsCaller_Vesk::OnDisable() { awaitingProbe_ = false; }

void AdsCaller_Vesk::WaitToAdLoad() {
    if (!DeviceReachable(world())) return;
    CheckInternetConnectivity_Vesk* probe = CheckInternetConnectivity_Vesk::_instance.Get();
    if (!probe) return;
    // A busy probe drops the request without an answer; only an accepted one is awaited.
    awaitingProbe_ = !probe->busy;
    Ref<AdsCaller_Vesk> self(this);
    probe->CheckInternetConnection([self](bool reachable, Ping*) {
        if (AdsCaller_Vesk* me = self.Get()) {
            me->awaitingProbe_ = false;
            me->InternetResponce(reachable);
        }
    });
}

void AdsCaller_Vesk::InternetResponce(bool reachable) {
    if (reachable)
        AdsCall();
    else
        NetAInterstitail();
}

void AdsCaller_Vesk::SetFlags(bool mainMenuEnd, bool gameLoopEnd, bool statik) {
    isMainMenuEnd = mainMenuEnd;
    isGameLoopEnd = gameLoopEnd;
    isStatic = statik;
}

void AdsCaller_Vesk::AdsCall() {
    switch (adLocation) {
        case AdLocation::MainMenu:
            SetFlags(true, false, false);
            if (AdsIds_Vesk::adsCount > 0)
                ShowMainMenuAd();
            else
                AdsIds_Vesk::adsCount = 1;
            break;
        case AdLocation::Selection:
            ++AdsIds_Vesk::adsCount;
            ShowSelectionAd();
            break;
        case AdLocation::Pause:
            SetFlags(false, false, true);
            ShowPauseAd();
            world().time().timeScale = 0;
            break;
        case AdLocation::GameEnd:
            world().prefs().SetInt(keys::AdsShow, 1);
            SetFlags(false, true, false);
            AdSequence();
            ++AdsIds_Vesk::adsCount;
            break;
    }
}

bool AdsCaller_Vesk::NetBReady(const char* location) const {
    const NetB* netB = world().Service<NetB>();
    return AdsIds_Vesk::NetB_Promotion && netB && netB->HasInterstitial(location);
}

// ------------------------------------------------------------------ placements

void AdsCaller_Vesk::NetBThenNetA(const char* location) {
    NetB* netB = world().Service<NetB>();
    if (NetBReady(location)) {
        netB->ShowInterstitial(location);
        return;
    }
    if (AdsIds_Vesk::NetB_Promotion && netB) netB->CacheInterstitial(location);
    if (NetA_Vesk::IsInterstitialReady(world())) NetA_Vesk::ShowInterstitial(world());
}

void AdsCaller_Vesk::NetDThenNetCThenNetA() {
    NetD* netD = world().Service<NetD>();
    NetC* netC = world().Service<NetC>();
    if (netD && netD->IsReady()) {
        netD->Show();
        return;
    }
    if (netC && netC->HasPreloadedInterstitial()) {
        netC->ShowInterstitial();
        return;
    }
    if (netC) netC->PreloadInterstitial();
    if (NetA_Vesk::IsInterstitialReady(world())) NetA_Vesk::ShowInterstitial(world());
}

void AdsCaller_Vesk::ShowMainMenuAd() {
    Guarded([&] { NetBThenNetA("MainMenuEnd"); });
}

void AdsCaller_Vesk::ShowSelectionAd() {
    Guarded([&] { NetBThenNetA("Static"); });
}

void AdsCaller_Vesk::ShowPauseAd() {
    Guarded([&] { NetDThenNetCThenNetA(); });
}

void AdsCaller_Vesk::ShowGameEndAd() {
    Guarded([&] {
        NetB* netB = world().Service<NetB>();
        if (NetBReady("GameLoopEnd")) {
            netB->ShowInterstitial("GameLoopEnd");
            return;
        }
        if (AdsIds_Vesk::NetB_Promotion && netB) netB->CacheInterstitial("GameLoopEnd");
        NetDThenNetCThenNetA();
    });
}

// ------------------------------------------------------------------ sequence

void AdsCaller_Vesk::AdSequence() {
    Guarded([&] {
        switch (count) {
            case 0:
                AdCallMnager(AdsIds_Vesk::AdPriority0);
                break;
            case 1:
                AdCallMnager(AdsIds_Vesk::AdPriority1);
                break;
            case 2:
                AdCallMnager(AdsIds_Vesk::AdPriority2);
                break;
            case 3:
                AdCallMnager(AdsIds_Vesk::AdPriority3);
                break;
            default:
                break;
        }
    });
}

void AdsCaller_Vesk::AdCallMnager(int network) {
    Guarded([&] {
        switch (network) {
            case kNetA:
                NetAInterstitail();
                break;
            case kNetD:
                NetDInterstitail();
                break;
            case kNetC:
                NetCInterstial();
                break;
            case kNetB:
                if (isMainMenuEnd)
                    NetBInterstitalMainMenuEnd();
                else if (isGameLoopEnd)
                    NetBInterstitalGameLoopEnd();
                else if (isStatic)
                    NetBInterstitalStatic();
                break;
            default:
                break;  // names no network: the sequence ends here
        }
    });
}

void AdsCaller_Vesk::Advance() {
    if (count <= 3) {
        ++count;
        AdSequence();
    }
}

void AdsCaller_Vesk::NetBStep(const char* location) {
    if (NetBReady(location)) {
        world().Service<NetB>()->ShowInterstitial(location);
        count = 0;
        return;
    }
    Advance();
}

void AdsCaller_Vesk::NetBInterstitalMainMenuEnd() { NetBStep("MainMenuEnd"); }
void AdsCaller_Vesk::NetBInterstitalMainMenuStart() { NetBStep("MainMenuStart"); }
void AdsCaller_Vesk::NetBInterstitalGameLoopEnd() { NetBStep("GameLoopEnd"); }
void AdsCaller_Vesk::NetBInterstitalStatic() { NetBStep("Static"); }

void AdsCaller_Vesk::NetAInterstitail() {
    Guarded([&] {
        if (NetA_Vesk::IsInterstitialReady(world())) {
            NetA_Vesk::ShowInterstitial(world());
            count = 0;
            return;
        }
        Advance();
    });
}

void AdsCaller_Vesk::NetDInterstitail() {
    Guarded([&] {
        NetD* netD = world().Service<NetD>();
        if (netD && netD->IsReady()) {
            netD->Show();
            count = 0;
            return;
        }
        Advance();
    });
}

void AdsCaller_Vesk::NetCInterstial() {
    Guarded([&] {
        NetC* netC = world().Service<NetC>();
        if (netC && netC->HasPreloadedInterstitial()) {
            netC->ShowInterstitial();
            count = 0;
            return;
        }
        if (netC) netC->PreloadInterstitial();
        Advance();
    });
}

}  // namespace seabed
