#include "outside/ads/sim_net_a.hpp"

#include <utility>

#include "outside/ads/sim_ad_networks.hpp"
#include "platform/log.hpp"

namespace seabed {

// Load state shared by banners and interstitials. Handlers are copied before they run: the
// game may replace (and so release) the very object whose event it is handling.
class SimNetAObject : public std::enable_shared_from_this<SimNetAObject> {
public:
    enum class State { Idle, Loading, Loaded, Failed };

    SimNetAObject(std::weak_ptr<SimAdNetworks> hub, bool interstitial)
        : hub_(std::move(hub)), interstitial_(interstitial) {}
    virtual ~SimNetAObject() = default;

    bool interstitial() const { return interstitial_; }
    const char* where() const { return interstitial_ ? "interstitial" : "banner"; }

    void BeginLoad() {
        auto hub = hub_.lock();
        if (!hub || destroyed_) return;
        hub->netA().CountLoad(interstitial_);
        state_ = State::Loading;
        const int generation = ++generation_;
        std::weak_ptr<SimNetAObject> self = weak_from_this();
        hub->After(hub->config().loadDelay, [self, generation] {
            auto me = self.lock();
            if (!me || me->generation_ != generation || me->state_ != State::Loading) return;
            auto h = me->hub_.lock();
            me->Complete(h && h->Fill("NetA", me->where()));
        });
    }

    void Complete(bool filled) {
        auto keep = shared_from_this();
        if (filled) {
            state_ = State::Loaded;
            Raise(events_.onLoaded);
        } else {
            state_ = State::Failed;
            auto hub = hub_.lock();
            auto fn = events_.onFailedToLoad;
            if (fn) fn(hub ? hub->config().failMessage : std::string("No fill"));
        }
    }

    // The network got fill: whatever was asked for arrives at the next pump.
    void FillChanged(bool on) {
        if (destroyed_) return;
        if (!on) {
            if (state_ == State::Loaded) state_ = State::Idle;  // the ad expired
            return;
        }
        if (state_ != State::Loading && state_ != State::Failed) return;
        auto hub = hub_.lock();
        if (!hub) return;
        state_ = State::Loading;
        const int generation = ++generation_;
        std::weak_ptr<SimNetAObject> self = weak_from_this();
        hub->After(0, [self, generation] {
            auto me = self.lock();
            if (me && me->generation_ == generation && me->state_ == State::Loading)
                me->Complete(true);
        });
    }

    void Raise(const std::function<void()>& handler) {
        auto keep = shared_from_this();
        auto fn = handler;
        if (fn) fn();
    }

protected:
    std::weak_ptr<SimAdNetworks> hub_;
    bool interstitial_;
    NetAAdEvents events_;
    State state_ = State::Idle;
    int generation_ = 0;
    bool destroyed_ = false;
};

namespace {

class SimNetABanner final : public NetABannerView, public SimNetAObject {
public:
    SimNetABanner(std::weak_ptr<SimAdNetworks> hub, NetAAdSize size, NetAAnchor anchor)
        : SimNetAObject(std::move(hub), false), size_(size), anchor_(anchor) {}
    void SetEvents(NetAAdEvents events) override { events_ = std::move(events); }
    void LoadAd(const NetAAdRequest&) override { BeginLoad(); }
    void Show() override { hidden_ = false; }
    void Hide() override { hidden_ = true; }
    void Destroy() override {
        destroyed_ = true;
        state_ = State::Idle;
        events_ = {};
    }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    bool IsVisible() const override { return state_ == State::Loaded && !hidden_ && !destroyed_; }
    NetAAdSize size() const override { return size_; }
    NetAAnchor anchor() const override { return anchor_; }

private:
    NetAAdSize size_;
    NetAAnchor anchor_;
    bool hidden_ = false;
};

class SimNetAInterstitial final : public NetAInterstitial, public SimNetAObject {
public:
    explicit SimNetAInterstitial(std::weak_ptr<SimAdNetworks> hub)
        : SimNetAObject(std::move(hub), true) {}
    void SetEvents(NetAAdEvents events) override { events_ = std::move(events); }
    void LoadAd(const NetAAdRequest&) override { BeginLoad(); }
    bool IsLoaded() const override { return state_ == State::Loaded && !destroyed_; }
    void Show() override {
        auto hub = hub_.lock();
        if (!hub || !IsLoaded()) return;
        // The library holds the ad while it is on screen, even if the game lets go of it.
        auto self = std::static_pointer_cast<SimNetAInterstitial>(shared_from_this());
        if (!hub->OpenOverlay("NetA", "interstitial", false,
                              [self](AdEnd) { self->Raise(self->events_.onClosed); }))
            return;
        state_ = State::Idle;  // one show per load
        hub->netA().CountShow();
        Raise(events_.onOpening);
    }
    void Destroy() override {
        destroyed_ = true;
        state_ = State::Idle;
    }
};

}  // namespace

void SimNetA::Initialize(const std::string&) { initialized_ = true; }

std::shared_ptr<NetABannerView> SimNetA::CreateBannerView(const std::string&, NetAAdSize size,
                                                          NetAAnchor anchor) {
    ++bannersCreated_;
    auto banner = std::make_shared<SimNetABanner>(hub_.weak_from_this(), size, anchor);
    Track(std::static_pointer_cast<SimNetAObject>(banner));
    return banner;
}

std::shared_ptr<NetAInterstitial> SimNetA::CreateInterstitial(const std::string&) {
    ++interstitialsCreated_;
    auto ad = std::make_shared<SimNetAInterstitial>(hub_.weak_from_this());
    Track(std::static_pointer_cast<SimNetAObject>(ad));
    return ad;
}

// Every request makes a new object and the game lets go of the one it replaces: the list is
// pruned here, so it holds only what is alive however many scenes were loaded.
void SimNetA::Track(const std::shared_ptr<SimNetAObject>& object) {
    std::erase_if(live_, [](const auto& w) { return w.expired(); });
    live_.push_back(object);
}

std::shared_ptr<const NetABannerView> SimNetA::NewestVisibleBanner() const {
    for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
        const auto o = it->lock();
        if (!o || o->interstitial()) continue;
        if (auto banner = std::dynamic_pointer_cast<const NetABannerView>(o);
            banner && banner->IsVisible())
            return banner;
    }
    return nullptr;
}

std::vector<std::shared_ptr<const NetABannerView>> SimNetA::VisibleBanners() const {
    std::vector<std::shared_ptr<const NetABannerView>> out;
    for (const auto& w : live_)
        if (auto o = w.lock(); o && !o->interstitial())
            if (auto banner = std::dynamic_pointer_cast<const NetABannerView>(o);
                banner && banner->IsVisible())
                out.push_back(banner);
    return out;
}

void SimNetA::FillChanged(const std::string& where, bool on) {
    for (const auto& w : live_)
        if (auto o = w.lock(); o && (where.empty() || where == o->where())) o->FillChanged(on);
}

}  // namespace seabed
