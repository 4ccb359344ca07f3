/*
 * Start schedules Switch by name, and Switch loads the configured scene.
 */
#include "presentation/scene_switch_vesk.hpp"

#include "platform/world.hpp"

namespace seabed {

void SceneSwitch_Vesk::Start() { Invoke("Switch", static_cast<float>(time)); }

void SceneSwitch_Vesk::Switch() { world().LoadScene(scene); }

}  // namespace seabed
