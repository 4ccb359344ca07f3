/*
 * Draws each row from two stored flags, claimed and available, and turns available into claimed
 * when a row is paid. Refresh redraws the whole list from the preferences each time the component
 * is enabled. ClaimAchievement writes the flags and updates its own row directly, without calling
 * Refresh.
 */
#include "menus/achievements_manager.hpp"

#include <string>

#include "common/pref_keys.hpp"
#include "menus/main_menu.hpp"
#include "menus/panels.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed {

using menus::Show;

void AchievementsManager::OnEnable() { Refresh(); }

void AchievementsManager::Refresh() {
    const Preferences& prefs = world().prefs();
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        const int n = static_cast<int>(i);
        const Achievements& row = achievements[i];
        // Claimed is tested first, so a row with both flags set shows no button and does not light
        // the mark.
        if (prefs.GetInt(keys::AchievementClaimed(n)) != 0) {
            Show(row.tick, true);
            Show(row.claimedImage, true);
            Show(row.claimButton, false);
            continue;
        }
        Show(row.claimedImage, false);
        Show(row.tick, false);
        const bool available = prefs.GetInt(keys::AchievementAvailable(n)) == 1;
        Show(row.claimButton, available);
        if (available) canNotify = true;
    }
    Show(notification, canNotify);
    // Cleared for the next Refresh, which only ever sets it; left true, it would keep the mark lit
    // with nothing claimable.
    canNotify = false;
}

void AchievementsManager::ClaimAchievement(int n) {
    // Checked before anything is stored, so a wrong number neither sets flags nor pays coins.
    if (n < 0 || n >= static_cast<int>(achievements.size())) {
        log::Error("achievements: no row {}", n);
        return;
    }
    Preferences& prefs = world().prefs();
    prefs.SetInt(keys::AchievementClaimed(n), 1);
    prefs.SetInt(keys::AchievementAvailable(n), 0);
    const Achievements& row = achievements[static_cast<std::size_t>(n)];
    Show(row.claimButton, false);
    Show(row.tick, true);
    Show(row.claimedImage, true);
    const int balance = keys::AddCoins(prefs, row.reward);
    Show(notification, false);
    if (MainMenu* menu = world().FindObjectOfType<MainMenu>(true)) {
        menu->coins = balance;
        menu->ShowCoins(balance);
    }
}

}  // namespace seabed
