#pragma once
// The one-stop ad facade: one operation per network action, for buttons and other controls.
// Its rewarded video tries NetC first, then NetD, and tells the player the outcome in a toast.
#include "platform/ad_networks.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace seabed {

class GameObject;

class ShowAds_Vesk final : public Component {
public:
    static inline Ref<ShowAds_Vesk> Instance;

    Ref<GameObject> simple;    // shown while a plain NetD video plays
    Ref<GameObject> rewarded;  // the rewarded-video panel

    void Awake() override;
    void Start() override;

    void NetBMMEnd();
    void NetBGLEnd();
    void NetBStatic();
    void NetB();
    void NetABanner();
    void NetAInterstitial();
    void HideNetABanner();
    void DestroyNetABanner();
    void ShowNetC();
    void ShowNetCRewarded();
    void ShowNetCBanner();
    void HideNetCBanner();
    void DestroyNetCBanner();
    void ShowNetD();
    void ShowNetE();
    void ShowNetDRewardedAd();
    void ShowRewardedAd();
    // NetD's result callback; 0 failed, 1 skipped, 2 finished, anything else ignored.
    void HandleShowResult(int result);

    template <class V>
    void Reflect(V& v) {
        v.field("simple", simple);
        v.field("rewarded", rewarded);
        v.op("NetBMMEnd", &ShowAds_Vesk::NetBMMEnd);
        v.op("NetBGLEnd", &ShowAds_Vesk::NetBGLEnd);
        v.op("NetBStatic", &ShowAds_Vesk::NetBStatic);
        v.op("NetB", &ShowAds_Vesk::NetB);
        v.op("NetABanner", &ShowAds_Vesk::NetABanner);
        v.op("NetAInterstitial", &ShowAds_Vesk::NetAInterstitial);
        v.op("HideNetABanner", &ShowAds_Vesk::HideNetABanner);
        v.op("DestroyNetABanner", &ShowAds_Vesk::DestroyNetABanner);
        v.op("ShowNetC", &ShowAds_Vesk::ShowNetC);
        v.op("ShowNetCRewarded", &ShowAds_Vesk::ShowNetCRewarded);
        v.op("ShowNetCBanner", &ShowAds_Vesk::ShowNetCBanner);
        v.op("HideNetCBanner", &ShowAds_Vesk::HideNetCBanner);
        v.op("DestroyNetCBanner", &ShowAds_Vesk::DestroyNetCBanner);
        v.op("ShowNetD", &ShowAds_Vesk::ShowNetD);
        v.op("ShowNetE", &ShowAds_Vesk::ShowNetE);
        v.op("ShowNetDRewardedAd", &ShowAds_Vesk::ShowNetDRewardedAd);
        v.op("ShowRewardedAd", &ShowAds_Vesk::ShowRewardedAd);
        v.op("HandleShowResult", &ShowAds_Vesk::HandleShowResult);
    }
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("Instance", Instance);
    }

private:
    void NetBAt(const char* location);
    void ShowNetDRewarded(seabed::NetD& netD);
};

}  // namespace seabed
