/*
 * Sorts what the vehicle touches by its tag and applies the effect at once. Coins go to the
 * session balance and the store, nitro goes to the car found in Start, and the end point asks the
 * session whether the finish counts before completing the mission.
 */
#include "session/m_car_controller.hpp"

#include <algorithm>
#include <string>

#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"
#include "race/info_list.hpp"
#include "session/game_manager.hpp"

namespace seabed {

// Replaces any car set through the scene's fields with this lookup's result.
void M_CarController::Start() { kIV_Car = GetComponent<KIV_CarController>(); }

void M_CarController::OnTriggerEnter(Collider& other) {
    GameObject& item = other.gameObject();
    GameManager* session = GameManager::instance.Get();
    if (item.CompareTag(Coins)) {
        // The coin disappears even without a session, when nothing is credited.
        item.SetActive(false);
        if (coinsPS) coinsPS->Play();
        if (session) {
            session->coins = keys::SaturatingAdd(session->coins, GameManager::kCoinValue);
            world().prefs().SetInt(keys::Coins, session->coins);
            if (session->coinsTextGameplay)
                session->coinsTextGameplay->text = std::to_string(session->coins);
        }
        PlaySound(&SoundManager::coinPickClip);
    } else if (item.CompareTag(Nitro)) {
        // A reserve of 80 stops at 100, not 130; the pickup is used up even when the reserve is
        // already full.
        if (kIV_Car)
            kIV_Car->nitroReserve =
                std::clamp(kIV_Car->nitroReserve + kNitroPerPickup, 0.0f, 100.0f);
        item.SetActive(false);
        if (nitroPS) nitroPS->Play();
        PlaySound(&SoundManager::nitroPickClip);
    } else if (item.CompareTag(EndPoint)) {
        // Reversing into the finish from the grid, or over it a lap early, settles nothing.
        const InfoList* info = GetComponent<InfoList>();
        // A vehicle without an InfoList has no progress to judge, so its first touch completes the
        // mission.
        if (session && (!info || session->FinishCounts(*info))) session->MissionComplete();
    }
}

}  // namespace seabed
