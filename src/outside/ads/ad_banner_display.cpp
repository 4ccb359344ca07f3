#include "outside/ads/ad_banner_display.hpp"

#include "outside/ads/sim_ad_networks.hpp"
#include "outside/ads/sim_net_a.hpp"
#include "outside/ads/sim_net_c.hpp"
#include "platform/game_object.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {

// Reference units (1280 x 720 canvas) of each banner size, about 1.5 times their dp size.
Vec2 SizeOf(NetAAdSize size) {
    switch (size) {
        case NetAAdSize::MediumRectangle:
            return {450, 375};
        case NetAAdSize::IABBanner:
            return {702, 90};
        case NetAAdSize::Leaderboard:
            return {1092, 135};
        case NetAAdSize::SmartBanner:
            return {1280, 75};
        case NetAAdSize::Banner:
        default:
            return {480, 75};
    }
}

Vec2 AnchorOf(NetAAnchor anchor) {
    switch (anchor) {
        case NetAAnchor::Top:
            return {0.5f, 1};
        case NetAAnchor::TopLeft:
            return {0, 1};
        case NetAAnchor::TopRight:
            return {1, 1};
        case NetAAnchor::BottomLeft:
            return {0, 0};
        case NetAAnchor::BottomRight:
            return {1, 0};
        case NetAAnchor::Center:
            return {0.5f, 0.5f};
        case NetAAnchor::Bottom:
        default:
            return {0.5f, 0};
    }
}

GameObject* MakeStrip(World& world, Transform& canvas, const char* name, const char* caption) {
    GameObject* strip = world.CreateObject(name, &canvas);
    strip->AddComponent<UiRect>();
    auto* image = strip->AddComponent<Image>();
    image->sprite = "panel";
    image->color = {0.95f, 0.95f, 0.9f, 0.95f};
    GameObject* label = world.CreateObject("Caption", &strip->transform());
    auto* rect = label->AddComponent<UiRect>();
    rect->anchorMin = Vec2(0);
    rect->anchorMax = Vec2(1);
    rect->sizeDelta = Vec2(0);
    auto* text = label->AddComponent<Text>();
    text->text = caption;
    text->fontSize = 28;
    text->color = {0.1f, 0.1f, 0.15f, 1};
    strip->SetActive(false);
    return strip;
}

void Place(GameObject& strip, Vec2 anchor, Vec2 size) {
    auto* rect = strip.GetComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = Vec2(0);
    rect->sizeDelta = size;
}

}  // namespace

void AdBannerDisplay::Awake() {
    auto* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas) canvas = gameObject().AddComponent<Canvas>();
    canvas->sortingOrder = 950;  // over the game, under full-screen ads
    netA_ = MakeStrip(world(), transform(), "NetABanner", "Ad · NetA banner");
    netC_ = MakeStrip(world(), transform(), "NetCBanner", "Ad · NetC banner");
}

void AdBannerDisplay::LateUpdate() {
    SimAdNetworks* hub = world().Service<SimAdNetworks>();
    if (!hub) return;
    if (GameObject* a = netA_.Get()) {
        const auto banner = hub->netA().NewestVisibleBanner();
        const bool show = banner != nullptr;
        if (show) Place(*a, AnchorOf(banner->anchor()), SizeOf(banner->size()));
        if (a->activeSelf() != show) a->SetActive(show);
    }
    if (GameObject* c = netC_.Get()) {
        // NetC only ever shows its banner at the horizontal centre, bottom.
        const bool show = hub->netC().bannerShown();
        if (show) Place(*c, {0.5f, 0}, SizeOf(NetAAdSize::Banner));
        if (c->activeSelf() != show) c->SetActive(show);
    }
}

}  // namespace seabed
