/*
 * Turns stored progress into locked and playable buttons, and a tap into a scene load. Opening the
 * panel runs CheckUnlockLevels, which sets the locks, starts the bounce and raises the
 * achievements. The chosen level reaches the loading panel through the preferences, not as an
 * argument.
 */
#include "menus/level_selection.hpp"

#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "menus/loading_progress.hpp"
#include "menus/panels.hpp"
#include "platform/toast.hpp"
#include "session/level_table.hpp"

namespace seabed {

void LevelSelection::OnEnable() { CheckUnlockLevels(); }

void LevelSelection::CheckUnlockLevels() {
    Preferences& prefs = world().prefs();
    // Progress kept from a longer table opens every level there is.
    const int unlocked =
        LevelTable::Of(world()).Clamp(prefs.GetInt(keys::LevelsUnlocked), keys::LevelsUnlocked);
    // `unlocked` is the highest playable index, counted from 0: at 2, buttons 0 to 2 are open and
    // 3 onwards are locked.
    for (std::size_t i = 0; i < levelButtons.size(); ++i)
        menus::SetLocked(levelButtons[i], static_cast<int>(i) > unlocked);
    StartCoroutine(AnimateButtons());
    if (unlocked >= 4) keys::RaiseAchievement(prefs, 4);
    if (unlocked >= 14) keys::RaiseAchievement(prefs, 6);
}

void LevelSelection::SetButtonScale(float s) {
    for (const auto& b : levelButtons)
        if (Button* button = b.Get()) button->transform().localScale = Vec3(s);
}

// Grows to 1.1 in twelve steps, overshoots to 1.2, falls back to 0.9, and settles at 0.9
// again after a last small rise to 0.8; each step waits before it scales.
Routine LevelSelection::AnimateButtons() {
    float s = 0;
    for (int i = 0; i < 12; ++i) {
        co_await wait;
        SetButtonScale(s);
        s += 0.1f;
    }
    // The step is added after scaling, so the loop above last shows 1.1 and leaves `s` at 1.2,
    // where the fall begins.
    for (int i = 0; i < 4; ++i) {
        co_await wait;
        SetButtonScale(s);
        s -= 0.1f;
    }
    for (int i = 0; i < 2; ++i) {
        co_await wait;
        SetButtonScale(s);
        s += 0.1f;
    }
}

void LevelSelection::SelectLevel(int level) {
    menus::Show(loadingPanel, true);
    // Must be stored before TrackOn, which reads it back to name the circuit.
    world().prefs().SetInt(keys::CurrentLevel, level);
    LoadingProgress::TrackOn(loadingPanel, world().LoadSceneAsync(kGameplayScene));
    PlaySound(&SoundManager::buttonClickClip);
}

// Indices start at 0 but players see them from 1. With 2 unlocked, tapping index 3 says to win
// level 3 to unlock level 4; tapping index 4 says level 5 is locked.
void LevelSelection::ShowLockedLevel(int level) {
    const int unlocked = world().prefs().GetInt(keys::LevelsUnlocked);
    const std::string number = std::to_string(level + 1);
    ShowToast(world(), level == unlocked + 1
                           ? "Win level " + std::to_string(level) + " to unlock level " + number
                           : "Level " + number + " is locked: win the levels before it");
}

void LevelSelection::Back() {
    menus::Show(vehicleSelectionPanel, true);
    menus::Show(Ref<GameObject>(&gameObject()), false);
    PlaySound(&SoundManager::buttonClickClip);
}

}  // namespace seabed
