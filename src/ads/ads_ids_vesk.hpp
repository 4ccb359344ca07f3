#pragma once
// The game's ad identifiers and banner choice, and the remotely tuned interstitial order.
// When created it reads the remote priorities (online only) and hands its values to
// NetA_Vesk and NetC_Vesk, which start up after it in the same scene; it also starts NetD.
// Identifier fields left empty in the scene take their value from assets/config/ads.json;
// those values are handed on but never copied into the fields, so no dump shows them.
#include <string>

#include "platform/component.hpp"

namespace seabed {

enum class BannerPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };

class AdsIds_Vesk final : public Component {
public:
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerSize bannerSize = BannerSize::Banner;
    std::string netBId;
    std::string netBSignature;
    std::string adAppId;
    std::string netABanner;
    std::string netAInterstitial;
    std::string netCSdkKey;
    std::string netDAdsId;
    std::string testDeviceId;  // the one test device NetA requests name (15 digits)

    static inline bool NetB_Promotion = false;
    static inline int adsCount = 0;
    static inline int AdPriority0 = 0;
    static inline int AdPriority1 = 1;
    static inline int AdPriority2 = 2;
    static inline int AdPriority3 = 3;
    static inline int AdPriority4 = 4;

    void Awake() override;

    // Back to the values of a fresh process (tests).
    static void ResetClassState();

    template <class V>
    void Reflect(V& v) {
        v.field("bannerPosition", bannerPosition);
        v.field("bannerSize", bannerSize);
        v.field("netBId", netBId);
        v.field("netBSignature", netBSignature);
        v.field("adAppId", adAppId);
        v.field("netABanner", netABanner);
        v.field("netAInterstitial", netAInterstitial);
        v.field("netCSdkKey", netCSdkKey);
        v.field("netDAdsId", netDAdsId);
        v.field("testDeviceId", testDeviceId);
    }
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("NetB_Promotion", NetB_Promotion);
        v.field("adsCount", adsCount);
        v.field("AdPriority0", AdPriority0);
        v.field("AdPriority1", AdPriority1);
        v.field("AdPriority2", AdPriority2);
        v.field("AdPriority3", AdPriority3);
        v.field("AdPriority4", AdPriority4);
    }

    // The networks' identifiers. The ones this build ships with (assets/config/ads.json) are a
    // world service of this type, put there with the ad networks; a field set on the component
    // wins over them.
    struct Ids {
        std::string adAppId, netABanner, netAInterstitial, netCSdkKey, netDAdsId, testDeviceId;
    };

private:
    Ids EffectiveIds() const;
};

}  // namespace seabed
