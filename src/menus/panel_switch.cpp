/*
 * Switches its own game object on or off, and sounds the same button click in both directions.
 */
#include "menus/panel_switch.hpp"

#include "common/sound_manager.hpp"
#include "platform/game_object.hpp"

namespace seabed {

void PanelSwitch::Open() {
    gameObject().SetActive(true);
    PlaySound(&SoundManager::buttonClickClip);
}

void PanelSwitch::Close() {
    gameObject().SetActive(false);
    PlaySound(&SoundManager::buttonClickClip);
}

}  // namespace seabed
