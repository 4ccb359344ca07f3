/*
 * Pays into the stored balance first, then copies the new total to the main menu if one is found,
 * so the gift counts without it.
 */
#include "menus/coin_gift.hpp"

#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "menus/main_menu.hpp"
#include "platform/world.hpp"

namespace seabed {

void CoinGift::Grant() {
    const int balance = keys::AddCoins(world().prefs(), coins);
    if (MainMenu* menu = world().FindObjectOfType<MainMenu>(true)) {
        menu->coins = balance;
        menu->ShowCoins(balance);
    }
    PlaySound(&SoundManager::coinPickClip);
}

}  // namespace seabed
