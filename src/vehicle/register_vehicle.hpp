#pragma once

namespace seabed {

// The game's own vehicle model, its rules layer, camera, controls and effects.
void RegisterVehicleTypes();

}  // namespace seabed
