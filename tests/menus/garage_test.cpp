// The garage: browsing, prices, buying, the stat bars and where Continue leads.
#include "common/pref_keys.hpp"
#include "menu_fixture.hpp"
#include "menus/main_menu.hpp"
#include "menus/vehicle_selection.hpp"

namespace seabed::test {
namespace {

class GarageTest : public MenuTest {
protected:
    // Reaches the garage through the menu's own buttons. Modes 0 to 2 go through SelectMode; any
    // other value is put in the store directly and the garage opened by OpenBikesPanel, which
    // leaves the stored mode alone.
    void OpenGarage(int mode = 0) {
        // Stored consent keeps the policy panel from opening over the menu.
        prefs.SetInt(keys::PrivacyPolicy, 1);
        Home();
        Press("MainMenu", "Play");
        // Day 4's prize unlocks the coins run, whose button is disabled in a fresh game and could
        // not be pressed otherwise.
        if (mode == 2) Get<MainMenu>().OnDailyPrizeClaimed(4);  // the coins run comes unlocked
        if (mode >= 0 && mode <= 2) {
            Press("MainMenu", "SelectMode", mode);
        } else {
            prefs.SetInt(keys::Mode, mode);
            Press("MainMenu", "OpenBikesPanel");
        }
        Frames(1);
    }
    VehicleSelection& garage() { return Get<VehicleSelection>(); }
    bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(GarageTest, AFreshGameOwnsVehicleZeroOnly) {
    OpenGarage();
    ASSERT_EQ(garage().vehiclesUnlocked.size(), 10u);
    EXPECT_TRUE(garage().vehiclesUnlocked[0]);
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(garage().vehiclesUnlocked[i]) << i;
    EXPECT_TRUE(Shown(garage().selectButton));
    EXPECT_FALSE(Shown(garage().buyButton));
    // Vehicle 0 is the first in the row, so there is nothing to go back to.
    EXPECT_FALSE(Shown(garage().prevButton));
    EXPECT_TRUE(garage().vehicles[0]->activeSelf());
}

TEST_F(GarageTest, BrowsingStopsAtBothEnds) {
    OpenGarage();
    garage().Previous();
    EXPECT_EQ(garage().currentVehicle, 0);
    // Twelve steps are more than the nine that lead from vehicle 0 to 9, so the last three must
    // stop at the end instead of wrapping around.
    for (int i = 0; i < 12; ++i) garage().Next();
    EXPECT_EQ(garage().currentVehicle, 9);
    EXPECT_FALSE(Shown(garage().nextButton));
    EXPECT_TRUE(Shown(garage().prevButton));
    EXPECT_TRUE(garage().vehicles[9]->activeSelf());
    // The neighbour has to be switched off when the next vehicle comes on, or two models would
    // stand in the same garage.
    EXPECT_FALSE(garage().vehicles[8]->activeSelf());
    for (int i = 0; i < 12; ++i) garage().Previous();
    EXPECT_EQ(garage().currentVehicle, 0);
    EXPECT_FALSE(Shown(garage().prevButton));
    EXPECT_TRUE(Shown(garage().nextButton));
}

TEST_F(GarageTest, NextShowsTheBarePricePreviousThePricePrefixed) {
    OpenGarage();
    garage().Next();
    garage().Next();
    // Two steps from vehicle 0 lead to vehicle 2. Going on to 3 and back lands on the same
    // vehicle, so the two texts differ by the prefix alone.
    const std::string price = std::to_string(garage().prices[2]);
    EXPECT_EQ(garage().priceText->text, price);
    EXPECT_TRUE(Shown(garage().buyButton));
    EXPECT_FALSE(Shown(garage().selectButton));
    garage().Next();
    garage().Previous();
    EXPECT_EQ(garage().priceText->text, "Buy: " + price);
}

TEST_F(GarageTest, OneCoinShortShowsTheNotEnoughCashPanelAndChangesNothing) {
    OpenGarage();
    garage().Next();
    const int price = garage().prices[1];
    // The closest balance that must still be refused.
    prefs.SetInt(keys::Coins, price - 1);
    ASSERT_TRUE(Press("VehicleSelection", "BuyVehicle"));
    EXPECT_TRUE(Shown(garage().notEnoughCashPanel));
    EXPECT_EQ(Pref(keys::Coins), price - 1);
    // No key at all may appear, not even one stored as 0.
    EXPECT_FALSE(prefs.HasKey(keys::Vehicle(1)));
    ASSERT_TRUE(Press("VehicleSelection", "CloseNotEnoughCashPanel"));
    EXPECT_FALSE(Shown(garage().notEnoughCashPanel));
}

TEST_F(GarageTest, AnExactBalanceBuysAndLeavesNothing) {
    OpenGarage();
    garage().Next();
    prefs.SetInt(keys::Coins, garage().prices[1]);  // earned in the store over the garage
    garage().BuyVehicle();
    // The fallback of -1 makes sure the 0 was really stored. Together with the test above this
    // fixes the rule: a balance equal to the price is enough.
    EXPECT_EQ(Pref(keys::Coins, -1), 0);
    EXPECT_EQ(Pref(keys::Vehicle(1)), 1);
    EXPECT_EQ(garage().coinsText->text, "0");
    EXPECT_TRUE(Shown(garage().selectButton));
    EXPECT_FALSE(Shown(garage().buyButton));
    // Achievement 2 belongs to vehicle 4, as the next test shows, so buying vehicle 1 must leave
    // it alone.
    EXPECT_FALSE(prefs.HasKey(keys::AchievementAvailable(2)));
}

TEST_F(GarageTest, BuyingVehicleFourRaisesAchievementTwoUnlessClaimed) {
    for (const bool claimed : {false, true}) {
        // Each pass starts from an empty store and a rebuilt world, so the purchase of the first
        // pass cannot leak into the second.
        prefs = MemoryPreferences();
        Build(Noon());
        if (claimed) prefs.SetInt(keys::AchievementClaimed(2), 1);
        prefs.SetInt(keys::Coins, 1000000);
        OpenGarage();
        for (int i = 0; i < 4; ++i) garage().Next();
        garage().BuyVehicle();
        EXPECT_EQ(Pref(keys::Vehicle(4)), 1);
        // When the achievement was claimed before, the purchase still goes through but the flag is
        // not raised again.
        EXPECT_EQ(Pref(keys::AchievementAvailable(2)), claimed ? 0 : 1) << claimed;
    }
}

TEST_F(GarageTest, AVehicleOwnedMeanwhileIsNeverChargedAgain) {
    OpenGarage();
    garage().Next();
    // Written behind the garage's back. Switching the object off and on below makes it take up the
    // new ownership, and BuyVehicle then has to leave the 50000 alone.
    prefs.SetInt(keys::Vehicle(1), 1);
    prefs.SetInt(keys::Coins, 50000);
    garage().gameObject().SetActive(false);
    garage().gameObject().SetActive(true);
    garage().BuyVehicle();
    EXPECT_EQ(Pref(keys::Coins), 50000);
    EXPECT_TRUE(Shown(garage().selectButton));
}

TEST_F(GarageTest, StatBarsCoverFivePercentOfTheDistancePerFrame) {
    OpenGarage();
    Image& bar = *garage().raceFillBar;
    // Starts the bar from a known value, so the fractions below can be worked out exactly.
    bar.fillAmount = 0;
    garage().Next();
    const float target = garage().race[1];
    Frames(1);
    EXPECT_NEAR(bar.fillAmount, target * 0.05f, 1e-5f);
    Frames(1);
    // Each frame leaves 95% of the distance: after two frames 0.95 * 0.95 = 0.9025 is left and the
    // bar stands at 9.75% of the target. After 300 more the rest is far below the tolerance.
    EXPECT_NEAR(bar.fillAmount, target * (1 - 0.95f * 0.95f), 1e-5f);
    Frames(300);
    EXPECT_NEAR(bar.fillAmount, target, 1e-3f);
}

TEST_F(GarageTest, ContinueInTimedRunAndCoinsRunLoadsTheGameplaySceneDirectly) {
    // Mode 7 has no button of its own and takes the same road as 0 and 2; the race, mode 1, is the
    // one that leads to level selection.
    for (const int mode : {0, 2, 7}) {
        prefs = MemoryPreferences();
        Build(Noon());
        OpenGarage(mode);
        ASSERT_TRUE(Press("VehicleSelection", "Continue"));
        EXPECT_TRUE(Object("LoadingPanel").activeSelf());
        // These modes have no level to choose, so none may be written on the way.
        EXPECT_FALSE(prefs.HasKey(keys::CurrentLevel));
        Frames(5);
        EXPECT_EQ(world->activeSceneName(), "brenmoor") << mode;
    }
}

TEST_F(GarageTest, ContinueInARaceOpensLevelSelectionAndBackReturns) {
    // Owned in advance, so that Continue is available on a vehicle other than the first.
    prefs.SetInt(keys::Vehicle(1), 1);
    OpenGarage(1);
    garage().Next();
    ASSERT_TRUE(Press("VehicleSelection", "Continue"));
    EXPECT_EQ(Pref(keys::CurrentVehicle), 1);
    EXPECT_TRUE(Object("LevelPanel").activeSelf());
    EXPECT_FALSE(Object("GaragePanel").activeSelf());
    ASSERT_TRUE(Press("LevelSelection", "Back"));
    EXPECT_TRUE(Object("GaragePanel").activeSelf());
    // Coming back keeps the chosen vehicle; a garage that started over would show vehicle 0.
    EXPECT_EQ(garage().currentVehicle, 1);
    EXPECT_TRUE(garage().vehicles[1]->activeSelf());
    ASSERT_TRUE(Press("VehicleSelection", "Back"));
    EXPECT_TRUE(Object("ModePanel").activeSelf());
}

}  // namespace
}  // namespace seabed::test
