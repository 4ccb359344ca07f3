#pragma once
// The four ad network client libraries as the game sees them. Each one is a world service:
//
//     if (NetD* d = world().Service<NetD>(); d && d->IsReady("rewardedVideo")) ...
//
// A missing service means "that network never has an ad": every caller must cope with
// nullptr. Calls are fire-and-forget on the main thread; outcomes arrive later as events,
// also on the main thread, between frames. Readiness is polled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace seabed {

// ---------------------------------------------------------------- NetA: banners, interstitials

enum class NetAAdSize { Banner, SmartBanner, MediumRectangle, IABBanner, Leaderboard };
enum class NetAAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct NetAAdRequest {
    std::vector<std::string> testDevices;
};

// Handlers of one banner or interstitial. Any of them may be empty.
struct NetAAdEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onLeavingApplication;
};

// Shared between the game (which keeps the newest one) and the library (which delivers its
// events while the game still holds it); the library keeps only a weak link.
class NetABannerView {
public:
    virtual ~NetABannerView() = default;
    virtual void SetEvents(NetAAdEvents events) = 0;
    virtual void LoadAd(const NetAAdRequest& request) = 0;
    virtual void Show() = 0;  // a hidden banner reappears
    virtual void Hide() = 0;
    virtual void Destroy() = 0;  // released; later calls do nothing
    virtual bool IsLoaded() const = 0;
    virtual bool IsVisible() const = 0;  // loaded, not hidden, not destroyed
    virtual NetAAdSize size() const = 0;
    virtual NetAAnchor anchor() const = 0;
};

class NetAInterstitial {
public:
    virtual ~NetAInterstitial() = default;
    virtual void SetEvents(NetAAdEvents events) = 0;
    virtual void LoadAd(const NetAAdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;  // true only when Show displays now
    virtual void Show() = 0;            // full screen; one show per load
    virtual void Destroy() = 0;
};

class NetA {
public:
    virtual ~NetA() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<NetABannerView> CreateBannerView(const std::string& adUnitId,
                                                             NetAAdSize size,
                                                             NetAAnchor anchor) = 0;
    // A fresh, unloaded interstitial.
    virtual std::shared_ptr<NetAInterstitial> CreateInterstitial(const std::string& adUnitId) = 0;
};

// ---------------------------------------------------------------- NetB: interstitials per location

class NetB {
public:
    virtual ~NetB() = default;
    virtual bool HasInterstitial(const std::string& location) const = 0;
    virtual void ShowInterstitial(const std::string& location) = 0;
    virtual void CacheInterstitial(const std::string& location) = 0;  // background fetch
};

// ---------------------------------------------------------------- NetC: text events to a listener

// NetC reports everything as event texts, delivered to the scene object named by
// SetEventListener: the library calls the reflected operation `onNetCEventReceived` (one
// string argument) on the first component of that object that has it.
class NetC {
public:
    static constexpr int kHorizontalCenter = -10000;
    static constexpr int kBottom = -50000;
    static constexpr const char* kListenerOperation = "onNetCEventReceived";

    virtual ~NetC() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual void SetEventListener(const std::string& objectName) = 0;

    virtual void PreloadInterstitial() = 0;
    virtual bool HasPreloadedInterstitial() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewardedInterstitial() = 0;
    virtual bool IsRewardedInterstitialReady() const = 0;
    virtual void ShowRewardedInterstitial() = 0;

    virtual void ShowBanner(int horizontal, int vertical) = 0;
    virtual void HideBanner() = 0;
};

// ---------------------------------------------------------------- NetD: videos with a result

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct NetDShowOptions {
    // Runs on the main thread after the video closes.
    std::function<void(ShowResult)> resultCallback;
};

class NetD {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    virtual ~NetD() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady() const = 0;  // default placement
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show() = 0;
    virtual void Show(const std::string& placement, NetDShowOptions options) = 0;
};

}  // namespace seabed
