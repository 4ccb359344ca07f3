// One fixed physics step of a full race: eight four-wheeled cars (32 suspension rays) lapping a
// ring road on a 400 m x 400 m sea-floor mesh of a few thousand triangles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/physics_world.hpp"
#include "platform/log.hpp"

namespace {

using namespace seabed;

// Steps a physics world holding one ground body, made of a sand mesh and a road mesh, and eight
// cars spaced evenly round the ring. Before each step Drive reads a car's pose from the world and
// sets its motor torque and steering, so control always acts on the result of the previous step.
// An untimed run-up uses the same drive-then-step order as the timed loop. Afterwards the ground
// tags and speeds show whether the cars really were racing while the time was taken.
constexpr float kDt = 0.02f;
constexpr float kPi = 3.14159265f;
constexpr float kRingRadius = 150.0f;
constexpr float kRoadHalfWidth = 7.0f;
constexpr int kCars = 8;

// A 41 x 41 grid of vertices with 10 m cells. Heights run from -1.1 to -0.1, so even the crests
// stay under the road, which lies at 0.
ShapeDesc SeaFloor() {
    constexpr int kCells = 40;  // 3200 triangles
    constexpr float kHalf = 200.0f;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= kCells; ++i) {
        for (int j = 0; j <= kCells; ++j) {
            const float x = -kHalf + 2.0f * kHalf * static_cast<float>(i) / kCells;
            const float z = -kHalf + 2.0f * kHalf * static_cast<float>(j) / kCells;
            // Gentle dunes, kept below the road.
            const float y = -0.6f + 0.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f);
            vertices.emplace_back(x, y, z);
        }
    }
    // Has to match the order in which the vertices were added, i outside and j inside: at(1, 0) is
    // 41.
    const auto at = [](int i, int j) { return static_cast<std::uint32_t>(i * (kCells + 1) + j); };
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            indices.insert(indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    }
    ShapeDesc s = ShapeDesc::Mesh(std::move(vertices), std::move(indices));
    s.tag = "Sand";
    return s;
}

// Two vertices per step round the circle, the inner edge (radius 143) at even indices and the
// outer edge (radius 157) at odd ones.
ShapeDesc RingRoad() {
    constexpr int kSegments = 256;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
        vertices.push_back(radial * (kRingRadius - kRoadHalfWidth));
        vertices.push_back(radial * (kRingRadius + kRoadHalfWidth));
    }
    for (int i = 0; i < kSegments; ++i) {
        const auto inner = static_cast<std::uint32_t>(2 * i);
        // The modulo closes the ring: segment 255 joins back to vertex 0.
        const auto next = static_cast<std::uint32_t>(2 * ((i + 1) % kSegments));
        indices.insert(indices.end(), {inner, inner + 1, next});
        indices.insert(indices.end(), {next, inner + 1, next + 1});
    }
    ShapeDesc s = ShapeDesc::Mesh(std::move(vertices), std::move(indices));
    // The carsOnRoad counter compares a wheel's ground tag with this string.
    s.tag = "Road";
    return s;
}

// Handles into the PhysicsWorld that made them. Wheels 0 and 1 are the front pair, 2 and 3 the
// rear; Drive steers by that order.
struct Car {
    BodyId body;
    WheelId wheels[4];
};

// Puts a car on the middle of the road, turned along the tangent. At angle 0 it stands at (150,
// 0.9, 0) and faces +z, which is also the direction Drive aims for there.
Car AddCar(PhysicsWorld& world, float angle) {
    BodyDesc d;
    d.mass = 1200.0f;
    d.centerOfMass = glm::vec3(0.0f, -0.3f, 0.0f);
    d.position = glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * kRingRadius +
                 glm::vec3(0.0f, 0.9f, 0.0f);
    // Facing along the ring, counter-clockwise seen from above.
    d.rotation = glm::angleAxis(-angle, glm::vec3(0.0f, 1.0f, 0.0f));
    d.shapes.push_back(ShapeDesc::Box(glm::vec3(0.9f, 0.35f, 2.0f)));
    Car car;
    car.body = world.AddBody(d);
    WheelDesc w;
    w.radius = 0.4f;
    // Front is +z, so the front pair has to come first.
    const glm::vec3 attach[4] = {
        {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, -1.3f}, {-0.8f, -0.3f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        w.attachPoint = attach[i];
        car.wheels[i] = world.AddWheel(car.body, w);
    }
    return car;
}

// A plain lane keeper: aim along the ring, pulled back to its middle, at about 25 m/s.
void Drive(PhysicsWorld& world, const Car& car) {
    const glm::vec3 p = world.GetPosition(car.body);
    const float r = std::sqrt(p.x * p.x + p.z * p.z);
    const glm::vec2 radial = glm::vec2(p.x, p.z) / std::max(r, 1.0f);
    const glm::vec2 tangent(-radial.y, radial.x);
    // The pull grows by 0.05 per metre off the middle: at radius 154 it is 0.2 inwards against a
    // tangent of 1, an aim about 11 degrees towards the centre.
    const glm::vec2 wanted = glm::normalize(tangent - 0.05f * (r - kRingRadius) * radial);
    const glm::vec3 f3 = world.GetRotation(car.body) * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec2 f(f3.x, f3.z);
    // Signed angle from heading to aim: facing +z with the aim at +x gives +90. Both arguments
    // scale with the length of f, so a pitched car, whose flattened heading is shorter than 1,
    // still gets the right angle.
    const float steer =
        glm::degrees(std::atan2(f.y * wanted.x - f.x * wanted.y, glm::dot(f, wanted)));
    const float speed = glm::length(world.GetLinearVelocity(car.body));
    for (int i = 0; i < 4; ++i) {
        // Full torque on all four wheels below 25 m/s and none above, so the speed hovers round
        // that value.
        world.SetMotorTorque(car.wheels[i], speed < 25.0f ? 400.0f : 0.0f);
        if (i < 2) world.SetSteerAngle(car.wheels[i], glm::clamp(steer, -25.0f, 25.0f));
    }
}

void BM_PhysicsStepEightCars(benchmark::State& state) {
    log::SetQuiet(true);
    PhysicsWorld world;
    BodyDesc ground;
    ground.shapes.push_back(SeaFloor());
    ground.shapes.push_back(RingRoad());
    world.AddBody(ground);
    std::vector<Car> cars;
    for (int i = 0; i < kCars; ++i) cars.push_back(AddCar(world, 2.0f * kPi * i / kCars));
    // Settle and get up to racing speed before measuring.
    for (int i = 0; i < 300; ++i) {
        // 300 steps of 0.02 s are 6 simulated seconds.
        for (const Car& car : cars) Drive(world, car);
        world.Step(kDt);
    }
    for (auto _ : state) {
        for (const Car& car : cars) Drive(world, car);
        world.Step(kDt);
        benchmark::DoNotOptimize(world.Contacts().data());
    }
    // Sanity figures: the cars are still circling on the road.
    int onRoad = 0;
    float speed = 0.0f;
    for (const Car& car : cars) {
        WheelHit hit;
        // The tag is read only after a hit. One rear wheel stands for the whole car, so 8 means
        // that all the cars are on the road.
        onRoad += world.GetGroundHit(car.wheels[2], hit) && hit.tag == "Road";
        speed += glm::length(world.GetLinearVelocity(car.body)) / kCars;
    }
    state.counters["carsOnRoad"] = onRoad;
    state.counters["meanSpeed"] = speed;
    log::SetQuiet(false);
}
BENCHMARK(BM_PhysicsStepEightCars)->Unit(benchmark::kMillisecond);

}  // namespace
