#pragma once
// A physics-enabled test world with flat ground and an own-model vehicle assembled in code, the
// way a vehicle template would lay it out.
#include <string>
#include <vector>

#include "../core/test_world.hpp"
#include "engine/physics_bridge/physics_service.hpp"
#include "platform/audio.hpp"
#include "platform/game_object.hpp"
#include "platform/light.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed::test {

// Collects error lines so tests can check what content problems report.
struct LogCapture {
    LogCapture() {
        log::SetSink([this](log::Level level, std::string_view text) {
            if (level == log::Level::Error) errors.emplace_back(text);
        });
    }
    ~LogCapture() { log::SetSink({}); }
    bool Has(std::string_view part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors;
};

struct PhysicsWorldFixture : TestWorld {
    PhysicsWorldFixture() : physics(PhysicsService::Install(world)) {}

    GameObject* Ground(const std::string& tag = "Road", Vec3 centre = Vec3(0, -0.5f, 0),
                       Vec3 size = Vec3(2000, 1, 2000)) {
        GameObject* g = world.CreateObject("Ground");
        g->tag = tag;
        g->transform().SetPosition(centre);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }

    // Fixed steps at exactly 0.02 s a frame, so one frame is one physics step.
    void Steps(int n) { Frames(n, 0.02f); }

    PhysicsService& physics;
};

struct CarParts {
    GameObject* root = nullptr;
    VehicleControl* vc = nullptr;
    Rigidbody* rb = nullptr;
    Transform* wheels[4]{};
    std::vector<Light*> brakeLights;
};

// Builds a car at `position`; `configure` may change the model before it wakes up. Skipping a
// part (`omit` = "frontLeft", "rigidbody", "IdleEngine") leaves it out.
template <class F>
CarParts BuildCar(World& world, Vec3 position, F configure, const std::string& omit = "") {
    CarParts parts;
    GameObject* car = world.CreateObject("TestCar");
    car->SetActive(false);
    car->tag = "Player";
    car->transform().SetPosition(position);
    parts.root = car;
    if (omit != "rigidbody") {
        parts.rb = car->AddComponent<Rigidbody>();
        parts.rb->mass = 1200;
    }
    GameObject* bodyObj = world.CreateObject("Body", &car->transform());
    bodyObj->transform().localPosition = Vec3(0, -0.1f, 0);
    bodyObj->AddComponent<BoxCollider>()->size = Vec3(1.8f, 0.7f, 4.0f);

    VehicleControl* vc = car->AddComponent<VehicleControl>();
    parts.vc = vc;
    const char* names[4] = {"frontRight", "frontLeft", "backRight", "backLeft"};
    const Vec3 spots[4] = {
        {0.8f, -0.5f, 1.3f}, {-0.8f, -0.5f, 1.3f}, {0.8f, -0.5f, -1.3f}, {-0.8f, -0.5f, -1.3f}};
    Ref<Transform>* slots[4] = {&vc->carWheels.wheels.frontRight, &vc->carWheels.wheels.frontLeft,
                                &vc->carWheels.wheels.backRight, &vc->carWheels.wheels.backLeft};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = world.CreateObject(std::string("Wheel_") + names[i], &car->transform());
        w->transform().localPosition = spots[i];
        parts.wheels[i] = &w->transform();
        if (omit != names[i]) *slots[i] = &w->transform();
    }
    const char* sounds[5] = {"IdleEngine", "LowEngine", "HighEngine", "nitro", "switchGear"};
    Ref<AudioSource>* soundSlots[5] = {&vc->carSounds.IdleEngine, &vc->carSounds.LowEngine,
                                       &vc->carSounds.HighEngine, &vc->carSounds.nitro,
                                       &vc->carSounds.switchGear};
    for (int i = 0; i < 5; ++i) {
        GameObject* s = world.CreateObject(sounds[i], &car->transform());
        AudioSource* a = s->AddComponent<AudioSource>();
        if (omit != sounds[i]) *soundSlots[i] = a;
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* l = world.CreateObject("BrakeLight" + std::to_string(i), &car->transform());
        Light* light = l->AddComponent<Light>();
        light->intensity = 0;
        vc->carLights.brakeLights.emplace_back(light);
        parts.brakeLights.push_back(light);
    }
    // Stiffer, longer suspension than the bare defaults, as the vehicle templates have it.
    vc->carSetting.springs = 60000;
    vc->carSetting.dampers = 5000;
    vc->carWheels.setting.Distance = 0.3f;
    vc->activeControl = true;
    configure(*vc);
    car->SetActive(true);
    return parts;
}

// Rest height of the car's origin above flat ground.
inline constexpr float kCarRestY = 1.2f;

inline CarParts BuildCar(World& world, Vec3 position) {
    return BuildCar(world, position, [](VehicleControl&) {});
}

}  // namespace seabed::test
