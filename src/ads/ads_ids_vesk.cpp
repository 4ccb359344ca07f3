#include "ads/ads_ids_vesk.hpp"

#include "ads/net_a_vesk.hpp"
#include "ads/net_c_vesk.hpp"
#include "platform/ad_networks.hpp"
#include "platform/reachability.hpp"
#include "platform/remote_config.hpp"
#include "platform/world.hpp"

namespace seabed {

void AdsIds_Vesk::ResetClassState() {
    NetB_Promotion = false;
    adsCount = 0;
    AdPriority0 = 0;
    AdPriority1 = 1;
    AdPriority2 = 2;
    AdPriority3 = 3;
    AdPriority4 = 4;
}

AdsIds_Vesk::Ids AdsIds_Vesk::EffectiveIds() const {
    static const Ids none;
    const Ids* shipped = world().Service<Ids>();
    if (!shipped) shipped = &none;
    auto pick = [](const std::string& field, const std::string& fallback) {
        return field.empty() ? fallback : field;
    };
    return {pick(adAppId, shipped->adAppId),
            pick(netABanner, shipped->netABanner),
            pick(netAInterstitial, shipped->netAInterstitial),
            pick(netCSdkKey, shipped->netCSdkKey),
            pick(netDAdsId, shipped->netDAdsId),
            pick(testDeviceId, shipped->testDeviceId)};
}

void AdsIds_Vesk::Awake() {
    const Ids ids = EffectiveIds();

    RemoteConfig* remote = world().Service<RemoteConfig>();
    if (DeviceReachable(world()) && remote) {
        AdPriority0 = remote->GetInt("AdPriority0", 0);
        AdPriority1 = remote->GetInt("AdPriority1", 1);
        AdPriority2 = remote->GetInt("AdPriority2", 2);
        AdPriority3 = remote->GetInt("AdPriority3", 3);
        AdPriority4 = remote->GetInt("AdPriority4", 4);
        NetB_Promotion = remote->GetBool("NetB_promotion", false);
    } else {
        AdPriority0 = 0;
        AdPriority1 = 1;
        AdPriority2 = 2;
        AdPriority3 = 3;
        AdPriority4 = 4;
        NetB_Promotion = false;
    }

    NetA_Vesk::bannerPosition = bannerPosition;
    NetA_Vesk::bannerSize = bannerSize;

    if (NetD* netD = world().Service<NetD>()) netD->Initialize(ids.netDAdsId, false);

    NetA_Vesk::bannerID = ids.netABanner;
    NetA_Vesk::interstitialID = ids.netAInterstitial;
    NetA_Vesk::appId = ids.adAppId;
    NetA_Vesk::testDeviceId = ids.testDeviceId;
    NetC_Vesk::sdkKey = ids.netCSdkKey;
}

}  // namespace seabed
