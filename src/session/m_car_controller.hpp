#pragma once
// The mission vehicle's pickups and finish: coins add to the balance (stored at once), nitro
// refills the car package's reserve, the end point completes the mission.
#include <string>

#include "outside/car/car_package.hpp"
#include "platform/component.hpp"
#include "platform/particles.hpp"
#include "platform/ref.hpp"

namespace seabed {

class M_CarController final : public Component {
public:
    static constexpr float kNitroPerPickup = 50;

    Ref<ParticleSystem> coinsPS;
    Ref<ParticleSystem> nitroPS;
    Ref<KIV_CarController> kIV_Car;
    std::string Coins = "Coins";
    std::string Nitro = "Nitro";
    std::string EndPoint = "EndPoint";

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    template <class V>
    void Reflect(V& v) {
        v.field("coinsPS", coinsPS);
        v.field("nitroPS", nitroPS);
        v.field("kIV_Car", kIV_Car);
        v.field("Coins", Coins);
        v.field("Nitro", Nitro);
        v.field("EndPoint", EndPoint);
    }
};

}  // namespace seabed
