#pragma once
// The interstitial placement of one panel (main menu, selection, pause, game end). Every time
// the panel is enabled it asks the connectivity probe, then shows an interstitial either by a
// fixed per-placement order or by the remotely tuned network sequence.
#include "platform/component.hpp"

namespace seabed {

enum class AdLocation { MainMenu, Selection, Pause, GameEnd };

class AdsCaller_Vesk final : public Component {
public:
    // Network numbers of the sequence.
    static constexpr int kNetB = 0, kNetA = 1, kNetD = 2, kNetC = 3;

    AdLocation adLocation = AdLocation::MainMenu;
    int count = 0;
    bool isMainMenuEnd = false;
    bool isGameLoopEnd = false;
    bool isStatic = false;

    void OnEnable() override;
    void OnDisable() override;
    // A check asked of the probe has not been answered yet: a screen that is about to leave
    // the scene waits for it, or the placement would go with the scene.
    bool awaitingProbe() const { return awaitingProbe_; }

    // Placements: a fixed order of networks, `count` untouched.
    void ShowMainMenuAd();
    void ShowSelectionAd();
    void ShowPauseAd();
    void ShowGameEndAd();

    // The sequence: step `count` tries the network AdPriority<count> names.
    void AdSequence();
    void AdCallMnager(int network);
    void NetBInterstitalMainMenuEnd();
    void NetBInterstitalMainMenuStart();
    void NetBInterstitalGameLoopEnd();
    void NetBInterstitalStatic();
    void NetAInterstitail();
    void NetDInterstitail();
    void NetCInterstial();

    void WaitToAdLoad();
    void InternetResponce(bool reachable);
    void AdsCall();

    template <class V>
    void Reflect(V& v) {
        v.field("adLocation", adLocation);
        v.field("count", count);
        v.field("isMainMenuEnd", isMainMenuEnd);
        v.field("isGameLoopEnd", isGameLoopEnd);
        v.field("isStatic", isStatic);
        v.op("ShowMainMenuAd", &AdsCaller_Vesk::ShowMainMenuAd);
        v.op("ShowSelectionAd", &AdsCaller_Vesk::ShowSelectionAd);
        v.op("ShowPauseAd", &AdsCaller_Vesk::ShowPauseAd);
        v.op("ShowGameEndAd", &AdsCaller_Vesk::ShowGameEndAd);
        v.op("AdSequence", &AdsCaller_Vesk::AdSequence);
        v.op("AdCallMnager", &AdsCaller_Vesk::AdCallMnager);
        v.op("NetBInterstitalMainMenuEnd", &AdsCaller_Vesk::NetBInterstitalMainMenuEnd);
        v.op("NetBInterstitalMainMenuStart", &AdsCaller_Vesk::NetBInterstitalMainMenuStart);
        v.op("NetBInterstitalGameLoopEnd", &AdsCaller_Vesk::NetBInterstitalGameLoopEnd);
        v.op("NetBInterstitalStatic", &AdsCaller_Vesk::NetBInterstitalStatic);
        v.op("NetAInterstitail", &AdsCaller_Vesk::NetAInterstitail);
        v.op("NetDInterstitail", &AdsCaller_Vesk::NetDInterstitail);
        v.op("NetCInterstial", &AdsCaller_Vesk::NetCInterstial);
        v.op("WaitToAdLoad", &AdsCaller_Vesk::WaitToAdLoad);
        v.op("AdsCall", &AdsCaller_Vesk::AdsCall);
    }

private:
    void SetFlags(bool mainMenuEnd, bool gameLoopEnd, bool statik);
    void NetBStep(const char* location);
    void Advance();
    // NetB, then NetA, as the menu placements try them.
    void NetBThenNetA(const char* location);
    void NetDThenNetCThenNetA();
    bool NetBReady(const char* location) const;
    bool awaitingProbe_ = false;
};

}  // namespace seabed
