/*
 * Sorts trigger contacts by the other object's tag: coins and nitro are hidden and credited, and
 * the end point completes the mission. Without a GameManager instance a coin still disappears with
 * its effects, but nothing is added or stored.
 */
#include "vehicle/m_car_controller.hpp"

#include <algorithm>
#include <string>

#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"
#include "session/game_manager.hpp"

namespace seabed {

void M_CarController::Start() { kIV_Car = GetComponent<KIV_CarController>(); }

void M_CarController::OnTriggerEnter(Collider& other) {
    GameObject& item = other.gameObject();
    GameManager* session = GameManager::instance.Get();
    if (item.CompareTag(Coins)) {
        item.SetActive(false);
        if (coinsPS) coinsPS->Play();
        if (session) {
            // The new total goes into the preferences with each coin, not at the end of the
            // mission.
            session->coins = keys::SaturatingAdd(session->coins, GameManager::kCoinValue);
            world().prefs().SetInt(keys::Coins, session->coins);
            if (session->coinsTextGameplay)
                session->coinsTextGameplay->text = std::to_string(session->coins);
        }
        PlaySound(&SoundManager::coinPickClip);
    } else if (item.CompareTag(Nitro)) {
        // The reserve is held between 0 and 100, so a pickup can be partly lost: at 95 it adds at
        // most 5.
        if (kIV_Car)
            kIV_Car->nitroReserve =
                std::clamp(kIV_Car->nitroReserve + kNitroPerPickup, 0.0f, 100.0f);
        item.SetActive(false);
        if (nitroPS) nitroPS->Play();
        PlaySound(&SoundManager::nitroPickClip);
    } else if (item.CompareTag(EndPoint)) {
        if (session) session->MissionComplete();
    }
}

}  // namespace seabed
