/*
 * Registers the waypoint driver and its path components by name, then calls RegisterTrackTypes so
 * that the track types come in with the same call.
 */
#include "race/ai_register.hpp"

#include "platform/reflect.hpp"
#include "race/ai_node.hpp"
#include "race/ai_path.hpp"
#include "race/ai_vehicle.hpp"
#include "race/track/track_builder.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed {

void RegisterRaceAiTypes() {
    Register<AINode>("AINode");
    Register<AIPath>("AIPath");
    Register<AIVehicle>("AIVehicle");
    RegisterTrackTypes();
}

}  // namespace seabed
