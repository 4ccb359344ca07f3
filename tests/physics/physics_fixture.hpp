/*
 * Builds the ground and the car that the physics tests drive. A test adds ground to a
 * PhysicsWorld, adds a car, then alternates between setting wheel controls and running time
 * forward with Simulate. The ids in a Car belong to the world that made them, so the two must be
 * used together. Throughout, +X is right, +Y is up and +Z is forward.
 */
#pragma once
// Small scenes shared by the physics tests: flat triangle-mesh ground and a four-wheeled car.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/physics/physics_world.hpp"

namespace seabed::physics_test {

inline constexpr float kDt = 0.02f;

// A flat grid of triangles at height y covering [x0, x1] x [z0, z1].
inline ShapeDesc FlatMesh(float x0, float x1, float z0, float z1, float y, int cells,
                          std::string tag) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) {
            vertices.emplace_back(x0 + (x1 - x0) * static_cast<float>(i) / cells, y,
                                  z0 + (z1 - z0) * static_cast<float>(j) / cells);
        }
    }
    const auto at = [cells](int i, int j) {
        return static_cast<std::uint32_t>(i * (cells + 1) + j);
    };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            // Both triangles wind so that their normals point up: in this one, +Z crossed with +X
            // gives +Y. Swapping two indices would turn a face over.
            indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
            indices.insert(indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    }
    ShapeDesc s = ShapeDesc::Mesh(std::move(vertices), std::move(indices));
    s.tag = std::move(tag);
    return s;
}

inline BodyId AddGround(PhysicsWorld& world, std::vector<ShapeDesc> shapes) {
    BodyDesc d;
    d.shapes = std::move(shapes);
    return world.AddBody(d);
}

struct Car {
    BodyId body;
    WheelId wheels[4];  // front-right, front-left, back-right, back-left
};

// A 1200 kg car whose wheels sit 0.85 m below its origin at rest on default suspension.
inline constexpr float kCarRestHeight = 0.85f;

inline Car AddCar(PhysicsWorld& world, glm::vec3 position, WheelDesc wheel = {},
                  int bodyLayer = 0) {
    BodyDesc d;
    d.mass = 1200.0f;
    d.position = position;
    d.centerOfMass = glm::vec3(0.0f, -0.3f, 0.0f);
    d.shapes.push_back(ShapeDesc::Box(glm::vec3(0.9f, 0.35f, 2.0f)));
    d.shapes.back().tag = "Player";
    d.shapes.back().layer = bodyLayer;
    Car car;
    car.body = world.AddBody(d);
    // Replaces any radius the caller passed, because kCarRestHeight counts on it: 0.3 down to the
    // attach point, 0.15 of hang and 0.4 of radius make 0.85.
    wheel.radius = 0.4f;
    const glm::vec3 attach[4] = {
        {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, -1.3f}, {-0.8f, -0.3f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        wheel.attachPoint = attach[i];
        car.wheels[i] = world.AddWheel(car.body, wheel);
    }
    return car;
}

inline void Simulate(PhysicsWorld& world, float seconds) {
    // Adding a half rounds to the nearest step count; plain truncation would lose a step when the
    // quotient lands just under a whole number. 0.5 s gives 25 steps.
    const int steps = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < steps; ++i) world.Step(kDt);
}

inline float ForwardSpeed(const PhysicsWorld& world, BodyId body) {
    const glm::vec3 forward = world.GetRotation(body) * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::dot(world.GetLinearVelocity(body), forward);
}

}  // namespace seabed::physics_test
