/*
 * Awake settles which holder stays before touching GameData, and sets the resource root before
 * asking for the instance. The privacy address is read from GameData on each call.
 */
#include "session/m_game_data.hpp"

#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed {

void M_GameData::Awake() {
    if (instance && instance.Get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(&gameObject());
    if (gameData != "GameData") log::Error("M_GameData: unknown asset {}", gameData);
    GameData::SetResourceRoot(world().assetsDir());
    GameData::Instance();
}

std::string M_GameData::privacyPolicyURL() const { return GameData::Instance().privacyPolicyURL; }

}  // namespace seabed
