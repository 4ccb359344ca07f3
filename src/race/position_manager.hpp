#pragma once
// The live race ranking: every frame each car gets the rank of its place in the list, then the
// list is reordered by progress (laps, checkpoints, distance to the next one), highest first.
// Exists only in a race; the session removes it in the other modes.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "race/car_pos.hpp"

namespace seabed {

class PositionManager final : public Component {
public:
    static constexpr int kMaxCars = 8;

    std::vector<CarPos> listOfCars;
    std::vector<std::string> rankString = std::vector<std::string>(kMaxCars);

    // The ranking key: a lap is worth 40 checkpoints, a checkpoint 2500 units of distance.
    static float Progress(int lapNo, int triggerCount, float distanceToNextTrigger);

    void Awake() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("listOfCars", listOfCars);
        v.field("rankString", rankString);
    }
};

}  // namespace seabed
