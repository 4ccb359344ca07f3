#pragma once
// One level of the gameplay scene: its opponents with their routes, the number of cars, laps
// and the reward for completing it. Broken records are content errors when the scene loads.
#include <vector>

#include "outside/car/car_package.hpp"
#include "platform/reflect_values.hpp"
#include "platform/types.hpp"

namespace seabed {

struct LevelsInfo {
    static constexpr int kMaxCars = 8;

    std::vector<Prefab> levelVehicles;
    std::vector<Ref<KIV_AIWaypointsContainer>> kIV_AIWaypointsContainer;
    int totalVehicles = 1;
    int laps = 1;
    int reward = 0;

    template <class V>
    void Reflect(V& v) {
        v.field("levelVehicles", levelVehicles);
        v.field("kIV_AIWaypointsContainer", kIV_AIWaypointsContainer);
        v.field("totalVehicles", totalVehicles);
        v.field("laps", laps);
        v.field("reward", reward);
    }
};

// Loading checks what the session relies on: totalVehicles - 1 opponent templates, a route
// for each of them, at most 8 cars, at least one lap.
template <>
struct ValueIO<LevelsInfo> : RecordIO<LevelsInfo> {
    static void Read(const Value& j, LevelsInfo& level, LoadContext& ctx);
};

}  // namespace seabed
