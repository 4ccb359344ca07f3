#pragma once
// M_VehicleController: the game-rules layer beside VehicleControl on a player vehicle. It turns
// the driving controls into model inputs, sparks on contacts with anything that is not a
// driving surface, spins the vehicle off a hurdle hit fast, keeps the body breathing, and
// offers steering keys and a slow-motion toggle.
#include <string>

#include "platform/component.hpp"
#include "platform/particles.hpp"
#include "platform/routine.hpp"
#include "platform/transform.hpp"

namespace seabed {

class Input;

class VehicleControl;

class M_VehicleController final : public Component {
public:
    Ref<VehicleControl> vehicleControl;
    Ref<Transform> m_Transform;
    Ref<Transform> body;
    Ref<ParticleSystem> psNitro;
    Ref<ParticleSystem> psCollision;
    Ref<ParticleSystem> coinParticle;
    Ref<Transform> hitMovePos;
    float currentSteerInputUser = 0.5f;
    float steerInputUser = 0;
    bool isInCollisionState = false;
    float wait = 0.04f;
    float waitSpin = 0.01f;
    std::string Road = "Road";
    std::string Grass = "Grass";
    std::string Sand = "Sand";
    std::string Snow = "Snow";
    std::string LeftHurdle = "LeftHurdle";
    std::string RightHurdle = "RightHurdle";

    void CarSteer(float amount);
    void CarAccelForward(float amount);
    void CarAccelBack(float amount);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v.field("vehicleControl", vehicleControl);
        v.field("m_Transform", m_Transform);
        v.field("body", body);
        v.field("psNitro", psNitro);
        v.field("psCollision", psCollision);
        v.field("coinParticle", coinParticle);
        v.field("hitMovePos", hitMovePos);
        v.field("currentSteerInputUser", currentSteerInputUser);
        v.field("steerInputUser", steerInputUser);
        v.field("isInCollisionState", isInCollisionState);
        v.field("wait", wait);
        v.field("waitSpin", waitSpin);
        v.field("Road", Road);
        v.field("Grass", Grass);
        v.field("Sand", Sand);
        v.field("Snow", Snow);
        v.field("LeftHurdle", LeftHurdle);
        v.field("RightHurdle", RightHurdle);
        v.op("CarSteer", &M_VehicleController::CarSteer);
        v.op("CarAccelForward", &M_VehicleController::CarAccelForward);
        v.op("CarAccelBack", &M_VehicleController::CarAccelBack);
    }

private:
    void ReadPedalKeys(const Input& in);
    float lastStick_ = 0;  // the pad's stick as last seen, so only its moves steer
    Routine HurdleSpin(bool right);
    Routine Breathing();
};

}  // namespace seabed
