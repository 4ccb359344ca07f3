/*
 * Registers the race components for reflection, each under its class name; the track's own types
 * are registered separately, by RegisterTrackTypes.
 */
#include "race/register_race.hpp"

#include "platform/reflect.hpp"
#include "race/ghost/ghost_run.hpp"
#include "race/info_list.hpp"
#include "race/lap_trigger_script.hpp"
#include "race/position_manager.hpp"

namespace seabed {

void RegisterRaceTypes() {
    Register<InfoList>("InfoList");
    Register<PositionManager>("PositionManager");
    Register<LapTriggerScript>("LapTriggerScript");
    Register<GhostRun>("GhostRun");
}

}  // namespace seabed
