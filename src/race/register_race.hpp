#pragma once

namespace seabed {

// The race folder's component types: standings and the waypoint driver.
void RegisterRaceTypes();

}  // namespace seabed
