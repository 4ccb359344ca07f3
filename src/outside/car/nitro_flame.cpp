/*
 * Plays or stops the particle emitter only when the car's nitro state differs from burning_, the
 * state last applied, so neither call is repeated every frame.
 */
#include "outside/car/nitro_flame.hpp"

#include "outside/car/car_package.hpp"
#include "platform/game_object.hpp"

namespace seabed {

void NitroFlame::Start() { car_ = GetComponent<KIV_CarController>(); }

void NitroFlame::Update() {
    ParticleSystem* emitter = flame.Get();
    if (!car_ || !emitter) return;
    const bool burning = car_->isNitroActive();
    if (burning == burning_) return;
    burning_ = burning;
    if (burning)
        emitter->Play();
    else
        emitter->Stop();
}

}  // namespace seabed
