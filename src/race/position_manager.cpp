/*
 * Ranks the cars by turning each one's progress into a single number and sorting on it. Awake
 * fills in the rank endings, and Update hands out ranks before it sorts, so the labels show the
 * order the previous frame ended with.
 */
#include "race/position_manager.hpp"

namespace seabed {

// The distance is subtracted, so of two cars on the same checkpoint the nearer ranks higher: lap
// 1, 3 checkpoints and 120 to go give 107500 - 120 = 107380.
float PositionManager::Progress(int lapNo, int triggerCount, float distanceToNextTrigger) {
    return static_cast<float>(lapNo * 100000 + triggerCount * 2500) - distanceToNextTrigger;
}

void PositionManager::Awake() {
    static const char* const kSuffixes[kMaxCars] = {"st", "nd", "rd", "th", "th", "th", "th", "th"};
    rankString.resize(kMaxCars);
    for (int i = 0; i < kMaxCars; ++i) rankString[static_cast<std::size_t>(i)] = kSuffixes[i];
}

void PositionManager::Update() {
    const std::size_t n = listOfCars.size();
    for (std::size_t i = 0; i < n; ++i) {
        CarPos& car = listOfCars[i];
        InfoList* info = car.infoList.Get();
        if (!info) continue;
        car.lapNo = info->lapNo;
        car.triggerCount = info->triggerCount;
        car.distanceToNextTrigger = info->distanceToNextTrigger;
        car.progress = Progress(car.lapNo, car.triggerCount, car.distanceToNextTrigger);
        const int rank = static_cast<int>(i) + 1;
        static const std::string kNoSuffix;
        info->SetLabel(rank, i < rankString.size() ? rankString[i] : kNoSuffix);  // no copy
        info->rank = rank;
    }
    // Stable insertion sort in place: at most eight cars, and no buffer to allocate per frame.
    for (std::size_t i = 1; i < n; ++i) {
        CarPos moving = std::move(listOfCars[i]);
        std::size_t j = i;
        // Strictly less, so cars level on progress keep their order and do not swap ranks every
        // frame.
        while (j > 0 && listOfCars[j - 1].progress < moving.progress) {
            listOfCars[j] = std::move(listOfCars[j - 1]);
            --j;
        }
        listOfCars[j] = std::move(moving);
    }
}

}  // namespace seabed
