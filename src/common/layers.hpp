#pragma once
// Physics layers the game gives a meaning to. Everything else stays on layer 0.
#include <cstdint>

namespace seabed {

// Walls a car's body strikes but its wheels never stand on: a wheel that reached the top of a
// barrier would lift the car onto it.
inline constexpr int kBarrierLayer = 9;
inline constexpr std::uint32_t kWheelGroundLayers = ~(1u << kBarrierLayer);

}  // namespace seabed
