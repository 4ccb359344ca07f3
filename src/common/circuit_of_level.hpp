#pragma once
// Which circuit a level is raced on: consecutive runs of `levelsPerCircuit` levels share one,
// and levels past the last run stay on the last circuit. Used by the race scene to build the
// circuit and by the menus to name it.
#include <algorithm>

namespace seabed {

inline int CircuitOfLevel(int level, int levelsPerCircuit, int circuitCount) {
    if (circuitCount <= 0) return -1;
    return std::clamp(std::max(0, level) / std::max(1, levelsPerCircuit), 0, circuitCount - 1);
}

}  // namespace seabed
