// Level selection: lock marks, playable buttons, the two achievement flags and the bounce.
#include "menus/level_selection.hpp"

#include "common/pref_keys.hpp"
#include "menu_fixture.hpp"

namespace seabed::test {
namespace {

struct UnlockCase {
    int unlocked;  // -1: never stored
    // Whether opening the panel is expected to set the available flag of achievements 4 and 6.
    bool raises4, raises6;
};

// MenuTest already brings the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second one.
class LevelUnlockTest : public MenuTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelUnlockTest, ButtonsLocksAndAchievementsFollowTheUnlockedLevel) {
    const UnlockCase c = GetParam();
    // With -1 the key stays missing, which must behave like a stored 0: the first level is open
    // and the rest are locked.
    if (c.unlocked >= 0) prefs.SetInt(keys::LevelsUnlocked, c.unlocked);
    Home();
    LevelSelection& levels = Get<LevelSelection>();
    levels.gameObject().SetActive(true);
    const int u = c.unlocked < 0 ? 0 : c.unlocked;
    ASSERT_EQ(levels.levelButtons.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        Button& b = *levels.levelButtons[i];
        // The stored number is the highest playable index, counted from 0. With 3, buttons 0 to 3
        // can be pressed and the lock mark, child 0 of a button, shows on 4 to 24.
        EXPECT_EQ(b.interactable, i <= u) << i;
        EXPECT_EQ(b.transform().GetChild(0)->gameObject().activeSelf(), i > u) << i;
    }
    EXPECT_EQ(Pref(keys::AchievementAvailable(4)), c.raises4 ? 1 : 0);
    EXPECT_EQ(Pref(keys::AchievementAvailable(6)), c.raises6 ? 1 : 0);
}

// The values sit on both sides of the two thresholds: 3 and 4 for achievement 4, 13 and 14 for
// achievement 6. 24 is the last level.
INSTANTIATE_TEST_SUITE_P(Unlocked, LevelUnlockTest,
                         ::testing::Values(UnlockCase{-1, false, false},
                                           UnlockCase{0, false, false}, UnlockCase{3, false, false},
                                           UnlockCase{4, true, false}, UnlockCase{13, true, false},
                                           UnlockCase{14, true, true}, UnlockCase{24, true, true}));

class LevelSelectionTest : public MenuTest {};

TEST_F(LevelSelectionTest, AClaimedAchievementIsNeverRaisedAgain) {
    prefs.SetInt(keys::LevelsUnlocked, 24);
    prefs.SetInt(keys::AchievementClaimed(4), 1);
    prefs.SetInt(keys::AchievementClaimed(6), 1);
    Home();
    Get<LevelSelection>().gameObject().SetActive(true);
    // Checks for the key and not for a 0, so opening the panel must not write the flag at all.
    EXPECT_FALSE(prefs.HasKey(keys::AchievementAvailable(4)));
    EXPECT_FALSE(prefs.HasKey(keys::AchievementAvailable(6)));
}

TEST_F(LevelSelectionTest, TheBounceShowsItsEighteenScalesAndRestsAtNinetyPercent) {
    Home();
    LevelSelection& levels = Get<LevelSelection>();
    Transform& first = levels.levelButtons[0]->transform();
    Transform& last = levels.levelButtons[24]->transform();
    // A value that differs from the first step, 0, so a step taken too early would be noticed.
    first.localScale = Vec3(0.5f);
    levels.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(first.localScale.x, 0.5f);  // each step waits before it scales
    // One step per frame: 13 steps up from 0 to 1.2, four down to 0.8, and a last one back to 0.9.
    const float expected[] = {0,    0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f,
                              0.9f, 1.0f, 1.1f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.9f};
    for (float s : expected) {
        Frames(1);
        EXPECT_NEAR(first.localScale.x, s, 1e-4f);
        // The last button has the same scale in the same frame as the first, so the tiles bounce
        // together and not one after another.
        EXPECT_NEAR(last.localScale.y, s, 1e-4f);
    }
    // Frames well past the eighteenth step show that the bounce ends there and does not start
    // over.
    Frames(30);
    EXPECT_NEAR(first.localScale.x, 0.9f, 1e-4f);
    EXPECT_NEAR(last.localScale.z, 0.9f, 1e-4f);
}

TEST_F(LevelSelectionTest, ALockedLevelCannotBePressedAndAnUnlockedOneStartsTheMission) {
    prefs.SetInt(keys::LevelsUnlocked, 2);
    Home();
    Get<LevelSelection>().gameObject().SetActive(true);
    // The buttons are told apart by the argument they pass. With 2 stored, level 3 is the first
    // one that is locked.
    const Value three = 3;
    for (const auto& o : world->objects()) {
        Button* b = o->GetComponent<Button>();
        if (b && b->Matches("LevelSelection", "SelectLevel", &three)) {
            EXPECT_FALSE(b->interactable);
        }
    }
    // Level 2 is the highest one open here, so the limit itself still counts as playable.
    ASSERT_TRUE(Press("LevelSelection", "SelectLevel", 2));
    EXPECT_EQ(Pref(keys::CurrentLevel), 2);
    Frames(5);
    EXPECT_EQ(world->activeSceneName(), "brenmoor");
}

TEST_F(LevelSelectionTest, TheLoadingBarFollowsTheBackgroundLoad) {
    Home();
    Get<LevelSelection>().gameObject().SetActive(true);
    // The bar is found by its place in the panel, child 1 and then its child 0, so reordering
    // these children in the scene breaks the lookup.
    Image& fill = *Object("LoadingPanel")
                       .transform()
                       .GetChild(1)
                       ->GetChild(0)
                       ->gameObject()
                       .GetComponent<Image>();
    Get<LevelSelection>().SelectLevel(0);
    // Two frames are enough for the background load to report some progress, which must show in
    // the bar before the scene changes.
    Frames(2);
    EXPECT_GT(fill.fillAmount, 0.0f);
}

TEST_F(LevelSelectionTest, TilesAndTheLoadingPanelNameTheCircuitOfTheLevel) {
    prefs.SetInt(keys::LevelsUnlocked, 24);
    Home();
    LevelSelection& levels = Get<LevelSelection>();
    levels.gameObject().SetActive(true);
    auto tileCircuit = [&](int level) {
        return levels.levelButtons[static_cast<std::size_t>(level)]
            ->transform()
            .GetChild(1)
            ->gameObject()
            .GetComponent<Text>()
            ->text;
    };
    // The names fit five levels to a circuit, level / 5: 4 still gives 0, 5 gives 1, 12 gives 2,
    // 19 gives 3 and 24 gives 4.
    const std::pair<int, const char*> cases[] = {{0, "Kelp Forest"},  {4, "Kelp Forest"},
                                                 {5, "Wreck Field"},  {12, "Coral Reef"},
                                                 {19, "Deep Trench"}, {24, "Volcanic Vents"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(tileCircuit(level), name) << level;
    // Level 7 lies in the second group, 7 / 5 = 1, so the caption must agree with the tiles of
    // levels 5 to 9.
    ASSERT_TRUE(Press("LevelSelection", "SelectLevel", 7));
    const auto* caption =
        Object("LoadingPanel").transform().GetChild(2)->gameObject().GetComponent<Text>();
    EXPECT_EQ(caption->text, "Wreck Field");
}

}  // namespace
}  // namespace seabed::test
