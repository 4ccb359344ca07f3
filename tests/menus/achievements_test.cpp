// Achievements: the rows as the store has them, claiming and the notification mark.
#include "common/pref_keys.hpp"
#include "menu_fixture.hpp"
#include "menus/achievements_manager.hpp"
#include "menus/main_menu.hpp"

namespace seabed::test {
namespace {

class AchievementsTest : public MenuTest {
protected:
    AchievementsManager& manager() { return Get<AchievementsManager>(); }
    // An unset reference counts as not shown. activeSelf looks at the object's own switch and
    // ignores hidden parents, so a row can be judged while its panel is closed.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    void Refresh() {  // the main panel comes back
        // Switching the manager off and on makes it read the store again; the tests rely on this
        // to see a mark that a claim has hidden.
        manager().gameObject().SetActive(false);
        manager().gameObject().SetActive(true);
    }
};

TEST_F(AchievementsTest, NothingStoredShowsNothing) {
    Home();
    // Seven rows, numbered 0 to 6; the out-of-range test further down relies on this count.
    ASSERT_EQ(manager().achievements.size(), 7u);
    for (const Achievements& row : manager().achievements) {
        EXPECT_FALSE(Shown(row.claimButton));
        EXPECT_FALSE(Shown(row.claimedImage));
        EXPECT_FALSE(Shown(row.tick));
    }
    EXPECT_FALSE(Shown(manager().notification));
}

TEST_F(AchievementsTest, ClaimingPaysExactlyTheRewardAndHidesTheMarkUntilTheNextRefresh) {
    prefs.SetInt(keys::Coins, 300);
    prefs.SetInt(keys::AchievementAvailable(2), 1);
    prefs.SetInt(keys::AchievementAvailable(5), 1);
    Home();
    EXPECT_TRUE(Shown(manager().notification));
    EXPECT_TRUE(Shown(manager().achievements[2].claimButton));
    // Read before the claim and required to be positive, since a reward of 0 would let the balance
    // check pass without any payment.
    const int reward = manager().achievements[2].reward;
    ASSERT_GT(reward, 0);

    Get<AchievementsManager>().gameObject().SetActive(true);
    Object("AchievementsPanel").SetActive(true);
    ASSERT_TRUE(Press("AchievementsManager", "ClaimAchievement", 2));
    EXPECT_EQ(Pref(keys::Coins), 300 + reward);
    EXPECT_EQ(Get<MainMenu>().coinsText->text, std::to_string(300 + reward));
    EXPECT_EQ(Pref(keys::AchievementClaimed(2)), 1);
    // The fallback of -1 tells a flag stored as 0 from a key that is missing, so the claim must
    // have written the 0.
    EXPECT_EQ(Pref(keys::AchievementAvailable(2), -1), 0);
    EXPECT_FALSE(Shown(manager().achievements[2].claimButton));
    EXPECT_TRUE(Shown(manager().achievements[2].tick));
    EXPECT_TRUE(Shown(manager().achievements[2].claimedImage));
    // A claim switches the mark off without looking at the other rows, and the refresh below
    // brings it back for row 5.
    EXPECT_FALSE(Shown(manager().notification));  // row 5 is still claimable

    Refresh();
    EXPECT_TRUE(Shown(manager().notification));
    EXPECT_TRUE(Shown(manager().achievements[5].claimButton));
}

TEST_F(AchievementsTest, ClaimedWinsOverAvailableAndOnlyOneCountsAsAvailable) {
    prefs.SetInt(keys::AchievementClaimed(0), 1);
    prefs.SetInt(keys::AchievementAvailable(0), 1);
    // Availability needs exactly 1. With 2 stored, row 1 offers no claim, and as row 0 is already
    // claimed the mark stays off too.
    prefs.SetInt(keys::AchievementAvailable(1), 2);
    Home();
    EXPECT_TRUE(Shown(manager().achievements[0].tick));
    EXPECT_FALSE(Shown(manager().achievements[0].claimButton));
    EXPECT_FALSE(Shown(manager().achievements[1].claimButton));
    EXPECT_FALSE(Shown(manager().notification));
}

TEST_F(AchievementsTest, ARowNumberOutsideTheListChangesNothing) {
    Home();
    // 7 is one past the last row and -1 lies before the first. The check on the coins key shows
    // that not even an unchanged balance was written.
    manager().ClaimAchievement(7);
    manager().ClaimAchievement(-1);
    EXPECT_FALSE(prefs.HasKey(keys::Coins));
}

}  // namespace
}  // namespace seabed::test
