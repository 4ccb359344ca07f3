#include "outside/ads/sim_ad_networks.hpp"

#include <utility>

#include "outside/ads/ad_banner_display.hpp"
#include "outside/ads/ad_overlay.hpp"
#include "outside/ads/sim_net_a.hpp"
#include "outside/ads/sim_net_b.hpp"
#include "outside/ads/sim_net_c.hpp"
#include "outside/ads/sim_net_d.hpp"
#include "platform/log.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed {

std::shared_ptr<SimAdNetworks> SimAdNetworks::Create(World& world, AdSimConfig config) {
    return std::shared_ptr<SimAdNetworks>(new SimAdNetworks(world, std::move(config)));
}

SimAdNetworks::SimAdNetworks(World& world, AdSimConfig config)
    : world_(world), config_(std::move(config)) {
    netA_ = std::make_unique<SimNetA>(*this);
    netB_ = std::make_unique<SimNetB>(*this);
    netC_ = std::make_unique<SimNetC>(*this);
    netD_ = std::make_unique<SimNetD>(*this);
    for (const auto& [network, on] : config_.ready) networkFill_[network] = on;
}

SimAdNetworks::~SimAdNetworks() = default;

double SimAdNetworks::now() const { return world_.time().unscaledTime; }

void SimAdNetworks::EnsurePump() {
    if (pump_) return;
    GameObject* o = world_.CreateObject("AdNetworks");
    o->AddComponent<AdNetworkPump>();
    o->AddComponent<AdBannerDisplay>();
    world_.DontDestroyOnLoad(o);
    pump_ = o;
}

void SimAdNetworks::After(double seconds, std::function<void()> fn) {
    EnsurePump();
    pending_.push_back({now() + seconds - 1e-9, std::move(fn)});
}

void SimAdNetworks::Tick() {
    const double t = now();
    // Indexing, not iterators: an outcome may schedule the next one.
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].due > t) {
            ++i;
            continue;
        }
        auto fn = std::move(pending_[i].fn);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        fn();
    }
}

bool SimAdNetworks::Fill(const std::string& network, const std::string& where) const {
    if (auto n = placeFill_.find(network); n != placeFill_.end())
        if (auto w = n->second.find(where); w != n->second.end()) return w->second;
    auto it = networkFill_.find(network);
    return it != networkFill_.end() && it->second;
}

void SimAdNetworks::SetFill(const std::string& network, const std::string& where, bool on) {
    if (where.empty()) {
        networkFill_[network] = on;
        placeFill_.erase(network);
    } else {
        placeFill_[network][where] = on;
    }
    if (network == "NetA")
        netA_->FillChanged(where, on);
    else if (network == "NetB")
        netB_->FillChanged(where, on);
    else if (network == "NetC")
        netC_->FillChanged(where, on);
    else if (network == "NetD")
        netD_->FillChanged(where, on);
}

GameObject* SimAdNetworks::overlay() const { return overlay_.Get(); }

bool SimAdNetworks::OpenOverlay(const std::string& network, const std::string& what, bool video,
                                std::function<void(AdEnd)> onClosed) {
    if (overlay_) {
        log::Debug("ads: {} {} not shown, another ad is on screen", network, what);
        return false;
    }
    GameObject* o = world_.CreateObject("AdOverlay");
    world_.DontDestroyOnLoad(o);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // above every screen of the game
    auto* ad = o->AddComponent<AdOverlay>();
    ad->network = network;
    ad->what = what;
    ad->video = video;
    GameObject* shade = world_.CreateObject("Shade", &o->transform());
    auto* rect = shade->AddComponent<UiRect>();
    rect->anchorMin = Vec2{0, 0};
    rect->anchorMax = Vec2{1, 1};
    rect->sizeDelta = Vec2{0, 0};
    shade->AddComponent<Image>()->color = Color{0.02f, 0.05f, 0.1f, 0.92f};
    // A tap anywhere closes an interstitial or skips a video.
    shade->AddComponent<Button>()->onClick.push_back(
        {Ref<GameObject>(o), "AdOverlay", video ? "Skip" : "Close", nullptr});
    GameObject* label = world_.CreateObject("Label", &o->transform());
    label->AddComponent<UiRect>()->sizeDelta = Vec2{900, 120};
    auto* text = label->AddComponent<Text>();
    text->text = network + " " + what + (video ? "  (tap to skip)" : "  (tap to close)");
    text->fontSize = 40;

    overlay_ = o;
    overlayClosed_ = std::move(onClosed);
    ++overlaysShown_;
    lastShown_ = network + " " + what;
    const int generation = ++overlayGeneration_;
    const double seconds = video ? config_.videoSeconds : config_.closeAfter;
    if (video || seconds > 0)
        After(seconds, [this, generation, video] {
            if (overlay_ && overlayGeneration_ == generation)
                CloseOverlay(video ? AdEnd::PlayedOut : AdEnd::Dismissed);
        });
    return true;
}

void SimAdNetworks::CloseOverlay(AdEnd end) {
    GameObject* o = overlay_.Get();
    if (!o) return;
    world_.Destroy(o);
    overlay_.Reset();
    ++overlayGeneration_;
    auto closed = std::move(overlayClosed_);
    overlayClosed_ = nullptr;
    if (closed) closed(end);
}

void SimAdNetworks::DeliverNetCEvent(const std::string& listener, const std::string& text) {
    if (listener.empty()) return;
    GameObject* target = world_.Find(listener);
    if (!target) return;  // like the real library: no listener, no event
    for (const auto& c : target->components()) {
        if (!c->Type().HasOp(NetC::kListenerOperation)) continue;
        std::string error;
        c->Type().invoke(*c, NetC::kListenerOperation, Value(text), error);
        if (!error.empty()) log::Error("ads: NetC event: {}", error);
        return;
    }
}

}  // namespace seabed
