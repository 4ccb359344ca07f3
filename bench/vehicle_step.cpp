// One fixed step of eight own-model vehicles (32 wheel ray casts) on a generated circuit's
// triangle meshes, through the physics components and VehicleControl.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/register_game.hpp"
#include "engine/physics_bridge/physics_service.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "platform/audio.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"
#include "race/track/track_builder.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed {
namespace {

VehicleControl* AddCar(World& world, const Vec3& position, const Quat& rotation, int n) {
    GameObject* car = world.CreateObject("BenchCar" + std::to_string(n));
    car->SetActive(false);
    car->transform().SetPosition(position);
    car->transform().SetRotation(rotation);
    car->AddComponent<Rigidbody>()->mass = 1200;
    GameObject* body = world.CreateObject("Body", &car->transform());
    body->transform().localPosition = Vec3(0, -0.35f, 0);
    body->AddComponent<BoxCollider>()->size = Vec3(1.8f, 0.7f, 4.0f);
    VehicleControl* vc = car->AddComponent<VehicleControl>();
    const Vec3 spots[4] = {{0.85f, -0.5f, 1.32f},
                           {-0.85f, -0.5f, 1.32f},
                           {0.85f, -0.5f, -1.32f},
                           {-0.85f, -0.5f, -1.32f}};
    Ref<Transform>* slots[4] = {&vc->carWheels.wheels.frontRight, &vc->carWheels.wheels.frontLeft,
                                &vc->carWheels.wheels.backRight, &vc->carWheels.wheels.backLeft};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = world.CreateObject("Wheel" + std::to_string(i), &car->transform());
        w->transform().localPosition = spots[i];
        *slots[i] = &w->transform();
    }
    Ref<AudioSource>* sounds[5] = {&vc->carSounds.IdleEngine, &vc->carSounds.LowEngine,
                                   &vc->carSounds.HighEngine, &vc->carSounds.nitro,
                                   &vc->carSounds.switchGear};
    for (auto* s : sounds)
        *s = world.CreateObject("Sound", &car->transform())->AddComponent<AudioSource>();
    vc->carWheels.setting.Radius = 0.35f;
    vc->carWheels.setting.Distance = 0.3f;
    vc->carSetting.springs = 60000;
    vc->carSetting.dampers = 5000;
    vc->activeControl = true;
    vc->accelFwd = 0.6f;
    car->SetActive(true);
    return vc;
}

// Back to the grid at rest, so the cars keep driving on the circuit however long the run.
void ResetCars(TrackBuilder& track, std::vector<VehicleControl*>& cars) {
    for (std::size_t i = 0; i < cars.size(); ++i) {
        Vec3 p;
        Quat q;
        track.StartPose(static_cast<int>(i), p, q);
        cars[i]->transform().SetPosition(p + Vec3(0, 0.2f, 0));
        cars[i]->transform().SetRotation(q);
        cars[i]->myRigidbody->SetVelocity(Vec3(0));
        cars[i]->myRigidbody->SetAngularVelocity(Vec3(0));
    }
}

void BM_VehicleStep(benchmark::State& state) {
    log::SetQuiet(true);
    RegisterAllTypes();
    MemoryPreferences prefs;
    World world(prefs, "");
    PhysicsService::Install(world);
    GameObject* circuit = world.CreateObject("Circuit");
    circuit->SetActive(false);
    auto* track = circuit->AddComponent<TrackBuilder>();
    track->controlPoints = {{0, 0, 0},    {0, 0, 80},    {0, 0, 160},   {30, 0, 210},
                            {90, 0, 225}, {150, 0, 205}, {180, 0, 150}, {182, 0, 70},
                            {172, 0, 0},  {140, 0, -50}, {90, 0, -70},  {40, 0, -55}};
    track->roadWidth = 14;
    circuit->SetActive(true);
    std::vector<VehicleControl*> cars;
    for (int i = 0; i < 8; ++i) {
        Vec3 p;
        Quat q;
        track->StartPose(i, p, q);
        cars.push_back(AddCar(world, p + Vec3(0, 0.2f, 0), q, i));
    }
    for (int i = 0; i < 100; ++i) world.RunFrame(0.02f);  // settle and get rolling
    int steps = 0;
    for (auto _ : state) {
        world.RunFrame(0.02f);
        if (++steps % 200 == 0) {
            state.PauseTiming();
            ResetCars(*track, cars);
            world.RunFrame(0.02f);
            state.ResumeTiming();
        }
    }
    // Shows the cars were really driving on the circuit, not resting in the air or idle.
    int grounded = 0;
    float speed = 0;
    for (const auto& o : world.objects())
        if (auto* vc = o->GetComponent<VehicleControl>()) {
            speed += vc->speed / 8;
            for (auto& w : vc->wheels) grounded += w.collider && w.collider->isGrounded();
        }
    state.counters["meanSpeed"] = speed;
    state.counters["groundedWheels"] = grounded;
}
BENCHMARK(BM_VehicleStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace seabed
