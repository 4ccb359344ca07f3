// The menu scene's controller: first launch, consent, the road of one race driven by button
// presses only, and the daily prizes.
#include "menus/main_menu.hpp"

#include <climits>

#include "common/pref_keys.hpp"
#include "menu_fixture.hpp"
#include "menus/level_selection.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/audio.hpp"
#include "platform/daily_reward.hpp"
#include "session/vehicle_table.hpp"

namespace seabed::test {
namespace {

class MainMenuTest : public MenuTest {};

TEST_F(MainMenuTest, FirstLaunchShowsConsentWritesDefaultsAndLocksCoinsRun) {
    Home();
    MainMenu& menu = Get<MainMenu>();
    EXPECT_TRUE(menu.policyPanel->activeSelf());
    // The fallback of -1 would show up if the menu had merely assumed its defaults, so both
    // settings must really be in the store.
    EXPECT_EQ(Pref(keys::Sound, -1), 1);
    EXPECT_EQ(Pref(keys::Controls, -1), 0);
    EXPECT_EQ(menu.coinsText->text, "0");
    EXPECT_EQ(menu.coins, 0);
    EXPECT_FALSE(menu.coinsMode->interactable);
    // Child 0 of the coins run button is its lock mark; it shows while the button cannot be
    // pressed and goes away with the unlock.
    EXPECT_TRUE(menu.coinsMode->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(MasterVolume(*world), 1.0f);

    // Showing the panel must not count as an answer. The key appears once the player has pressed
    // accept.
    EXPECT_FALSE(prefs.HasKey(keys::PrivacyPolicy));
    ASSERT_TRUE(Press("MainMenu", "AcceptPolicy"));
    EXPECT_FALSE(menu.policyPanel->activeSelf());
    EXPECT_EQ(Pref(keys::PrivacyPolicy), 1);
}

TEST_F(MainMenuTest, AnyStoredConsentHidesThePanelAndSoundOffMutes) {
    // Any stored value counts as an answer, not just the 1 that AcceptPolicy writes.
    prefs.SetInt(keys::PrivacyPolicy, 7);
    prefs.SetInt(keys::Sound, 0);
    prefs.SetInt(keys::Coins, 1234);
    prefs.SetInt(keys::CoinsMode, 1);
    Home();
    MainMenu& menu = Get<MainMenu>();
    EXPECT_FALSE(menu.policyPanel->activeSelf());
    EXPECT_FLOAT_EQ(MasterVolume(*world), 0.0f);
    EXPECT_EQ(menu.coinsText->text, "1234");
    EXPECT_TRUE(menu.coinsMode->interactable);
    EXPECT_FALSE(menu.coinsMode->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(MainMenuTest, MenuStartRunsTimeAgainAfterAPausedMission) {
    // Stands for a mission left while paused. The menu has to set the scale back to 1 or it would
    // start with time stopped.
    world->time().timeScale = 0;
    Home();
    EXPECT_FLOAT_EQ(world->time().timeScale, 1.0f);
}

TEST_F(MainMenuTest, TheRoadOfOneRaceWithPressesOnly) {
    prefs.SetInt(keys::LevelsUnlocked, 5);
    Home();
    ASSERT_TRUE(Press("MainMenu", "AcceptPolicy"));
    ASSERT_TRUE(Press("MainMenu", "Play"));
    EXPECT_TRUE(Get<MainMenu>().modePanel->activeSelf());
    EXPECT_FALSE(Get<MainMenu>().mainPanel->activeSelf());
    ASSERT_TRUE(Press("MainMenu", "SelectMode", 1));
    EXPECT_EQ(Pref(keys::Mode), 1);
    Frames(1);
    // One step forward and one back end on vehicle 0, which a fresh game owns, so Continue can be
    // pressed.
    ASSERT_TRUE(Press("VehicleSelection", "Next"));
    ASSERT_TRUE(Press("VehicleSelection", "Previous"));
    ASSERT_TRUE(Press("VehicleSelection", "Continue"));
    // Vehicle 0 would look the same as a missing key with a fallback of 0, hence the -1.
    EXPECT_EQ(Pref(keys::CurrentVehicle, -1), 0);
    // Longer than the eighteen frames of the level buttons' bounce, so the press comes when they
    // are at rest.
    Frames(20);
    ASSERT_TRUE(Press("LevelSelection", "SelectLevel", 3));
    EXPECT_EQ(Pref(keys::CurrentLevel), 3);
    EXPECT_TRUE(Object("LoadingPanel").activeSelf());
    Frames(5);
    EXPECT_EQ(world->activeSceneName(), "brenmoor");
}

TEST_F(MainMenuTest, OpenBikesPanelReachesTheGarageWithoutWritingMode) {
    Home();
    Press("MainMenu", "Play");
    ASSERT_TRUE(Press("MainMenu", "OpenBikesPanel"));
    // Mode is written by SelectMode; this shortcut must leave it untouched, even as a 0.
    EXPECT_FALSE(prefs.HasKey(keys::Mode));
    EXPECT_TRUE(Get<MainMenu>().vehicleSelectionPanel->activeInHierarchy());
}

TEST_F(MainMenuTest, QuitAsksFirstAndDecliningConsentAsksBeforeQuitting) {
    Home();
    // Quit opens a question and does not end the game by itself. Declining the policy likewise
    // leads to a panel first, and the request to quit is made by QuitYes.
    Get<MainMenu>().Quit();
    EXPECT_TRUE(Get<MainMenu>().quitPanel->activeSelf());
    ASSERT_TRUE(Press("MainMenu", "QuitNo"));
    EXPECT_FALSE(world->app().quitRequested());
    ASSERT_TRUE(Press("MainMenu", "DeclinePolicy"));
    EXPECT_FALSE(world->app().quitRequested());
    EXPECT_TRUE(Get<MainMenu>().declinePanel->activeSelf());
    ASSERT_TRUE(Press("MainMenu", "QuitYes"));
    EXPECT_TRUE(world->app().quitRequested());
}

TEST_F(MainMenuTest, LinksGoToTheStorePageOfThisGame) {
    Home();
    Get<MainMenu>().RateUs();
    ASSERT_EQ(world->app().openedUrls().size(), 1u);
    // Compared with the identifier of the running app, so the check holds if the identifier
    // changes.
    EXPECT_NE(world->app().openedUrls()[0].find("id=" + world->app().identifier),
              std::string::npos);
}

struct PrizeCase {
    int day;
    int coins;        // balance after the prize, from 0
    const char* key;  // a key the prize writes, or ""
    // -1 means that the key must stay missing, because the test reads it with -1 as the fallback.
    int value;
};

class DailyPrizeTest : public MenuTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(DailyPrizeTest, PaysThePrizeOfTheDay) {
    const PrizeCase c = GetParam();
    Home();
    // Sends the notice directly, without the calendar, so this tests what the menu does with a day
    // number.
    DailyRewardNotice::PrizeClaimed(c.day);
    EXPECT_EQ(Pref(keys::Coins), c.coins);
    EXPECT_EQ(Get<MainMenu>().coinsText->text, std::to_string(c.coins));
    if (*c.key) {
        EXPECT_EQ(Pref(c.key, -1), c.value) << c.key;
    }
    // Vehicle 3 is not the prize of any single day, so owning it shows that the whole garage was
    // given, which is day 6 alone.
    const bool others = c.day == 6;
    EXPECT_EQ(Pref(keys::Vehicle(3)), others ? 1 : 0);
    EXPECT_EQ(Pref(keys::CoinsMode), c.day == 4 ? 1 : 0);
}

// Days 0, 8 and -3 lie outside the week. They must pay nothing, and the rows for 0 and 8 also
// check that a key written on a real prize day stays missing.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyPrizeTest,
    ::testing::Values(PrizeCase{1, 1000, "", 0}, PrizeCase{2, 0, "Vehicle6", 1},
                      PrizeCase{3, 5000, "", 0}, PrizeCase{4, 0, "CoinsMode", 1},
                      PrizeCase{5, 20000, "", 0}, PrizeCase{6, 0, "Vehicle9", 1},
                      PrizeCase{7, 50000, "LevelsUnlocked", 24},
                      PrizeCase{0, 0, "LevelsUnlocked", -1}, PrizeCase{8, 0, "Vehicle6", -1},
                      PrizeCase{-3, 0, "", 0}));

TEST_F(MainMenuTest, DayFourUnlocksTheCoinsRunButton) {
    Home();
    DailyRewardNotice::PrizeClaimed(4);
    // The button changes while the menu is open, without a reload of the scene.
    EXPECT_TRUE(Get<MainMenu>().coinsMode->interactable);
    EXPECT_FALSE(Get<MainMenu>().coinsMode->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(MainMenuTest, DaySixOwnsEveryVehicleOfAnActiveGarage) {
    Home();
    Press("MainMenu", "Play");
    Press("MainMenu", "SelectMode", 0);
    // The prize is in the store by now, but the garage still works from the list it read when it
    // opened. Day 6 below does update that list.
    DailyRewardNotice::PrizeClaimed(2);  // a garage on show does not pick this one up
    VehicleSelection& garage = Get<VehicleSelection>();
    EXPECT_FALSE(garage.vehiclesUnlocked[6]);
    DailyRewardNotice::PrizeClaimed(6);
    // The expected number comes from the game's own vehicle table, so a vehicle added there
    // without a place in the garage fails the test.
    const std::size_t cars =
        VehicleTable::Read(SEABED_TEST_DIR "/../assets/config/vehicles.json").vehicles.size();
    ASSERT_EQ(garage.vehicles.size(), cars);
    for (std::size_t i = 0; i < cars; ++i) {
        EXPECT_TRUE(garage.vehiclesUnlocked[i]) << i;
        // Both sides must agree: the open garage's list and the store, which later visits read.
        EXPECT_EQ(Pref(keys::Vehicle(static_cast<int>(i))), 1) << i;
    }
}

TEST_F(MainMenuTest, DaySevenUnlocksEveryLevelOfAnActiveLevelSelection) {
    prefs.SetInt(keys::LevelsUnlocked, 2);
    Home();
    Press("MainMenu", "Play");
    Press("MainMenu", "SelectMode", 1);
    // In race mode Continue opens level selection, so the panel is already active when the prize
    // arrives and has to be refreshed in place.
    Press("VehicleSelection", "Continue");
    LevelSelection& levels = Get<LevelSelection>();
    EXPECT_FALSE(levels.levelButtons[24]->interactable);
    DailyRewardNotice::PrizeClaimed(7);
    EXPECT_EQ(Pref(keys::LevelsUnlocked), 24);
    for (const auto& b : levels.levelButtons) EXPECT_TRUE(b->interactable);
    // Level 24 is past both thresholds, 4 and 14, so the refresh raises both achievements as if
    // the levels had been reached by playing.
    EXPECT_EQ(Pref(keys::AchievementAvailable(4)), 1);
    EXPECT_EQ(Pref(keys::AchievementAvailable(6)), 1);
}

TEST_F(MainMenuTest, CoinPrizesStopAtTheLargestBalance) {
    // Only 10 below the limit: adding day 7's 50000 would overflow an int, so the balance has to
    // stop at INT_MAX.
    prefs.SetInt(keys::Coins, INT_MAX - 10);
    Home();
    DailyRewardNotice::PrizeClaimed(7);
    EXPECT_EQ(Pref(keys::Coins), INT_MAX);
}

TEST_F(MainMenuTest, OnlyAnEnabledMenuListensToTheCalendar) {
    Home();
    Get<MainMenu>().gameObject().SetActive(false);
    // Sent while the menu is disabled, so nobody pays this prize out.
    DailyRewardNotice::PrizeClaimed(1);
    EXPECT_EQ(Pref(keys::Coins), 0);
    Get<MainMenu>().gameObject().SetActive(true);
    DailyRewardNotice::PrizeClaimed(1);
    // 1000 and not 2000: the missed notice is not made up for later, and enabling the menu again
    // does not leave it subscribed twice.
    EXPECT_EQ(Pref(keys::Coins), 1000);
}

}  // namespace
}  // namespace seabed::test
