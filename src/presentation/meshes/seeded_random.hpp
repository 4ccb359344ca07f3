#pragma once
// Repeatable randomness for procedural shapes: the same seed gives the same rock on every
// machine (the standard distributions are not specified bit for bit, the raw engine is).
#include <cstdint>
#include <random>

namespace seabed::meshes {

class SeededRandom {
public:
    explicit SeededRandom(int seed)
        : engine_(static_cast<std::uint32_t>(seed) * 2654435761u + 1u) {}
    float Unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    std::mt19937 engine_;
};

}  // namespace seabed::meshes
