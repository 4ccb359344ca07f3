#pragma once
// Keeps the single NetA banner and the single NetA interstitial: creates, loads, reloads,
// shows, hides and destroys them, and logs every NetA event. All state is class-wide, since
// the object lives for the whole process once it has started.
#include <memory>
#include <string>

#include "ads/ads_ids_vesk.hpp"
#include "platform/ad_networks.hpp"
#include "platform/component.hpp"

namespace seabed {

class World;

class NetA_Vesk final : public Component {
public:
    static inline std::shared_ptr<NetABannerView> bannerView;
    static inline std::shared_ptr<NetAInterstitial> interstitial;
    static inline std::string bannerID;
    static inline std::string interstitialID;
    static inline std::string appId;
    static inline std::string testDeviceId;
    static inline BannerSize bannerSize = BannerSize::Banner;
    static inline BannerPosition bannerPosition = BannerPosition::Bottom;
    static inline NetAAdSize adSize = NetAAdSize::Banner;
    static inline NetAAnchor adPosition = NetAAnchor::Top;

    void Start() override;

    static void RequestBanner(World& world);
    static void RequestInterstitial(World& world);
    static NetAAdRequest createAdRequest();
    // True when the interstitial is loaded; otherwise starts a new load and answers false.
    static bool IsInterstitialReady(World& world);
    // Shows the interstitial and at once starts loading the next one.
    static void ShowInterstitial(World& world);
    static void HideBanner();
    static void DestroyBanner();

    static void ResetClassState();  // tests

    template <class V>
    void Reflect(V& v) {
        v.op("RequestBanner", &NetA_Vesk::OpRequestBanner);
        v.op("RequestInterstitial", &NetA_Vesk::OpRequestInterstitial);
        v.op("ShowInterstitial", &NetA_Vesk::OpShowInterstitial);
        v.op("HideBanner", &NetA_Vesk::OpHideBanner);
        v.op("DestroyBanner", &NetA_Vesk::OpDestroyBanner);
    }
    // The identifiers stay out of the harness's view, as they stay out of the log.
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("bannerSize", bannerSize);
        v.field("bannerPosition", bannerPosition);
        v.field("adSize", adSize);
        v.field("adPosition", adPosition);
    }

private:
    void OpRequestBanner() { RequestBanner(world()); }
    void OpRequestInterstitial() { RequestInterstitial(world()); }
    void OpShowInterstitial() { ShowInterstitial(world()); }
    void OpHideBanner() { HideBanner(); }
    void OpDestroyBanner() { DestroyBanner(); }
};

}  // namespace seabed
