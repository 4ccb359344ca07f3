/*
 * Enters the session's components and the mission vehicle's trigger handler in the type registry,
 * each under a string that matches its class name; a renamed class needs its string considered
 * separately.
 */
#include "session/register_session.hpp"

#include "platform/reflect.hpp"
#include "session/count_pulse.hpp"
#include "session/game_manager.hpp"
#include "session/m_car_controller.hpp"
#include "session/m_game_data.hpp"
#include "session/race_hud.hpp"
#include "session/track_info.hpp"
#include "session/track_link.hpp"

namespace seabed {

void RegisterSessionTypes() {
    Register<GameManager>("GameManager");
    Register<RaceHud>("RaceHud");
    Register<TrackInfo>("TrackInfo");
    Register<TrackLink>("TrackLink");
    Register<M_GameData>("M_GameData");
    Register<CountPulse>("CountPulse");
    Register<M_CarController>("M_CarController");
}

}  // namespace seabed
