#pragma once
// The achievements panel: shows which of the seven achievements are claimable or claimed,
// lights a notification mark while something can be claimed, and pays a row's coins once.
#include <vector>

#include "menus/achievements.hpp"
#include "platform/component.hpp"

namespace seabed {

class AchievementsManager final : public Component {
public:
    std::vector<Achievements> achievements;
    Ref<GameObject> notification;
    bool canNotify = false;

    void OnEnable() override;
    void Refresh();
    void ClaimAchievement(int n);

    template <class V>
    void Reflect(V& v) {
        v.field("achievements", achievements);
        v.field("notification", notification);
        v.field("canNotify", canNotify);
        v.op("Refresh", &AchievementsManager::Refresh);
        v.op("ClaimAchievement", &AchievementsManager::ClaimAchievement);
    }
};

}  // namespace seabed
