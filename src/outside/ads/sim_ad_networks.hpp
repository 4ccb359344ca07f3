#pragma once
// The simulated ad networks NetA..NetD behind one hub: loads that complete after a set delay
// of real time with or without fill, a full-screen overlay object for every ad shown (closed
// by the player, or played out / skipped for videos), NetC event texts delivered to the named
// listener object by reflection. Nothing here touches the network.
//
// The hub is itself a world service (for the overlay and the pump components); the four
// networks are services sharing its lifetime.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "outside/ads/ad_sim_config.hpp"
#include "platform/ad_networks.hpp"
#include "platform/ref.hpp"

namespace seabed {

class World;
class GameObject;
class SimNetA;
class SimNetB;
class SimNetC;
class SimNetD;

// How an overlay went away.
enum class AdEnd { Dismissed, Skipped, PlayedOut };

class SimAdNetworks final : public std::enable_shared_from_this<SimAdNetworks> {
public:
    static std::shared_ptr<SimAdNetworks> Create(World& world, AdSimConfig config);
    ~SimAdNetworks();

    World& world() const { return world_; }
    const AdSimConfig& config() const { return config_; }
    AdSimConfig& config() { return config_; }
    double now() const;

    SimNetA& netA() { return *netA_; }
    SimNetB& netB() { return *netB_; }
    SimNetC& netC() { return *netC_; }
    SimNetD& netD() { return *netD_; }

    // Runs `fn` once `seconds` of real time have passed, from the per-frame pump.
    void After(double seconds, std::function<void()> fn);
    void Tick();  // the pump, once per frame

    // Fill: whether a load at `where` ("" = the whole network) gets an ad.
    bool Fill(const std::string& network, const std::string& where) const;
    void SetFill(const std::string& network, const std::string& where, bool on);

    // Shows the full-screen overlay of one ad; false when another ad is already on screen.
    // `video` overlays play out by themselves after videoSeconds.
    bool OpenOverlay(const std::string& network, const std::string& what, bool video,
                     std::function<void(AdEnd)> onClosed);
    void CloseOverlay(AdEnd end);  // from the overlay's own operations
    GameObject* overlay() const;
    int overlaysShown() const { return overlaysShown_; }
    const std::string& lastShown() const { return lastShown_; }  // "NetA interstitial"...

    // Hands an event text to the `onNetCEventReceived` operation of the named active object.
    void DeliverNetCEvent(const std::string& listener, const std::string& text);

private:
    SimAdNetworks(World& world, AdSimConfig config);
    void EnsurePump();

    World& world_;
    AdSimConfig config_;
    std::unique_ptr<SimNetA> netA_;
    std::unique_ptr<SimNetB> netB_;
    std::unique_ptr<SimNetC> netC_;
    std::unique_ptr<SimNetD> netD_;

    struct Pending {
        double due;
        std::function<void()> fn;
    };
    std::vector<Pending> pending_;
    Ref<GameObject> pump_;

    std::map<std::string, bool> networkFill_;
    std::map<std::string, std::map<std::string, bool>> placeFill_;

    Ref<GameObject> overlay_;
    std::function<void(AdEnd)> overlayClosed_;
    int overlayGeneration_ = 0;
    int overlaysShown_ = 0;
    std::string lastShown_;
};

}  // namespace seabed
