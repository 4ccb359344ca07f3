#pragma once
// The exhaust flame of a nitro burst: its emitter runs exactly while the car's nitro burns, so
// the player sees the boost they hear and feel.
#include "platform/component.hpp"
#include "platform/particles.hpp"
#include "platform/ref.hpp"

namespace seabed {

class KIV_CarController;

class NitroFlame final : public Component {
public:
    Ref<ParticleSystem> flame;

    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("flame", flame);
    }

private:
    KIV_CarController* car_ = nullptr;  // on the same vehicle, found at start
    bool burning_ = false;
};

}  // namespace seabed
