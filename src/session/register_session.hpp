#pragma once

namespace seabed {

// The session's component types, and the mission vehicle's trigger handler.
void RegisterSessionTypes();

}  // namespace seabed
