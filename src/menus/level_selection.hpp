#pragma once
// The level panel: one button per level, playable up to "LevelsUnlocked", a bounce of the
// buttons each time the panel opens, the achievements for 4 and 14 unlocked levels, and the
// start of the chosen mission.
#include <memory>
#include <vector>

#include "platform/component.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed {

class LevelSelection final : public Component {
public:
    static constexpr const char* kGameplayScene = "brenmoor";

    Ref<GameObject> vehicleSelectionPanel;
    Ref<GameObject> loadingPanel;
    std::vector<Ref<Button>> levelButtons;  // level order; the first child is the lock mark
    WaitForSeconds wait{0.01f};

    void OnEnable() override;

    void CheckUnlockLevels();
    void SelectLevel(int level);
    // A tap on a locked level's button: says what opens it.
    void ShowLockedLevel(int level);
    void Back();

    template <class V>
    void Reflect(V& v) {
        v.field("vehicleSelectionPanel", vehicleSelectionPanel);
        v.field("loadingPanel", loadingPanel);
        v.field("levelButtons", levelButtons);
        v.field("wait", wait.seconds);
        v.op("CheckUnlockLevels", &LevelSelection::CheckUnlockLevels);
        v.op("SelectLevel", &LevelSelection::SelectLevel);
        v.op("ShowLockedLevel", &LevelSelection::ShowLockedLevel);
        v.op("Back", &LevelSelection::Back);
    }

private:
    Routine AnimateButtons();
    void SetButtonScale(float s);
};

}  // namespace seabed
