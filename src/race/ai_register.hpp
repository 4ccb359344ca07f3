#pragma once

namespace seabed {

// The game's own waypoint driver and its waypoint chain.
void RegisterRaceAiTypes();

}  // namespace seabed
