#pragma once

namespace seabed {

// The car package's components (controllers, camera, driving controls, settings).
void RegisterCarPackageTypes();

}  // namespace seabed
