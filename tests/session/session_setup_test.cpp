/*
 * Loads the race scene with chosen stored values and checks what set-up makes of them: the mode's
 * clock or lap display, the field of cars, the finish and the countdown. It also checks the rules
 * that the level records keep from one level to the next, and the loading and parsing of the game
 * data record. Most set-up checks come one frame after the load, since that frame fills in the
 * first texts and ranks; later ones step to just before and just after a change.
 */
#include <gtest/gtest.h>

#include "race/position_manager.hpp"
#include "race/track/circuit_info.hpp"
#include "session/game_data.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

// The clock is shown and hidden through the object that holds its text, so the tests look at the
// parent's active flag. The text must have a parent.
GameObject* Parent(const Ref<Text>& t) { return &t->transform().parent()->gameObject(); }

TEST(SessionSetup, FreshStoreIsATimedRunOnLevelZeroWithTheCountdownInTheFirstFrame) {
    Session s;
    // Loaded directly because Session::Load would write the mode, level and vehicle keys, and this
    // test needs them missing.
    s.world().LoadSceneNow("brenmoor");
    s.Frame();
    GameManager& gm = s.gm();
    EXPECT_EQ(gm.currentMode, 0);
    EXPECT_EQ(gm.currentLevel, 0);
    EXPECT_EQ(gm.currentVehicle, 0);
    EXPECT_EQ(gm.coins, 0);
    EXPECT_EQ(gm.vehicleObj->name, "PlayerVehicle0");
    EXPECT_EQ(gm.countText->text, "3");
    // 150 seconds read as 2 : 30 on the clock.
    EXPECT_EQ(gm.timeLeft, 150);
    EXPECT_EQ(gm.timerText->text, "2 : 30");
    EXPECT_TRUE(Parent(gm.timerText)->activeSelf());
    EXPECT_FALSE(gm.lapsText->gameObject().activeSelf());
    EXPECT_FALSE(gm.endPoint->gameObject().activeSelf());
    EXPECT_FALSE(gm.positionManager);
    EXPECT_FALSE(s.world().FindObjectOfType<PositionManager>());
    // The label over the player shows a place, and without a race there is none.
    EXPECT_FALSE(s.player().textMesh->gameObject().activeSelf());
    EXPECT_TRUE(gm.coinsObj->activeSelf());
    EXPECT_FALSE(gm.gameplayPanel->activeSelf());
    EXPECT_EQ(s.world().app().sleepTimeout, App::kSleepNever);
    // Bubbles ride 15 units above the vehicle.
    EXPECT_EQ(gm.bubbles->transform().parent(), gm.vehicleTransform.Get());
    EXPECT_EQ(gm.bubbles->transform().localPosition, Vec3(0, 15, 0));
}

TEST(SessionSetup, CountdownReleasesOpponentsAtGo) {
    Session s;
    s.Load(1, 9);
    s.Frame();
    ASSERT_FALSE(s.gm().aiVehicles.empty());
    for (auto& car : s.gm().aiVehicles) EXPECT_FALSE(car->controlEnabled);
    s.Seconds(3.4);
    EXPECT_EQ(s.gm().countText->text, "1");
    for (auto& car : s.gm().aiVehicles) EXPECT_FALSE(car->controlEnabled);
    // The opponents must also stand still on the grid, not just have their controls off; the small
    // allowance covers settling on the road.
    EXPECT_LT(s.gm().aiVehicles[0]->speed(), 0.5f);
    // The two checks stand on either side of the release, at about 3.4 s and 3.6 s after the first
    // frame.
    s.Seconds(0.2);
    EXPECT_EQ(s.gm().countText->text, "Go");
    EXPECT_TRUE(s.gm().gameplayPanel->activeSelf());
    for (auto& car : s.gm().aiVehicles) EXPECT_TRUE(car->controlEnabled);
    EXPECT_EQ(s.gm().redLightsMat->GetColor("_Color"), (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(s.gm().greenLightsMat->GetColor("_Color"), (Color{0, 1, 0, 1}));
    s.Seconds(1.6);
    EXPECT_FALSE(s.gm().countText->gameObject().activeSelf());
}

TEST(SessionSetup, AnyModeOtherThanZeroOrOneIsTheCoinsRun) {
    for (int mode : {2, 5, 7}) {
        Session s;
        s.Load(mode);
        s.Frame();
        EXPECT_EQ(s.gm().timeLeft, 120) << mode;
        // The seconds are not padded, so 120 shows as 2 : 0.
        EXPECT_EQ(s.gm().timerText->text, "2 : 0") << mode;
        // The coins of the other modes are hidden here and a layout of this mode's own takes their
        // place.
        EXPECT_FALSE(s.gm().coinsObj->activeSelf()) << mode;
        EXPECT_TRUE(s.world().Find("CoinsModeLayout")) << mode;
        EXPECT_FALSE(s.gm().endPoint->gameObject().activeSelf()) << mode;
    }
}

TEST(SessionSetup, RaceOfFourCarsAndTwoLaps) {
    Session s;
    s.Load(1, 9);
    const LevelsInfo& level = s.gm().levelsInfo[9];
    ASSERT_EQ(level.totalVehicles, 4);
    // The vehicle total includes the player: four cars make three opponents, and the position
    // manager lists all four.
    ASSERT_EQ(level.laps, 2);
    s.Frame();
    GameManager& gm = s.gm();
    ASSERT_TRUE(gm.positionManager);
    auto& cars = gm.positionManager->listOfCars;
    ASSERT_EQ(cars.size(), 4u);
    ASSERT_EQ(gm.aiVehicles.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(gm.aiVehicles[i]->gameObject().name, level.levelVehicles[i].name);
    // The first frame ranks in set-up order: opponents 1..3, the player 4th.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(gm.aiVehicles[i]->gameObject().GetComponent<InfoList>()->rank,
                  static_cast<int>(i) + 1);
    EXPECT_EQ(s.player().rank, 4);
    EXPECT_EQ(s.player().textMesh->text, "4th");
    EXPECT_EQ(gm.lapsText->text, "Lap 1 / 2");
    EXPECT_TRUE(gm.lapsText->gameObject().activeSelf());
    EXPECT_FALSE(Parent(gm.timerText)->activeSelf());
    // A two-lap race shows the finish only when the last lap begins.
    EXPECT_FALSE(gm.endPoint->gameObject().activeSelf());
    // Finish positions are children in level order, so level 9 takes child 9.
    EXPECT_EQ(gm.endPoint->position(), gm.endPointPositions->GetChild(9)->position());
    // The place label stays hidden for about five seconds: still off at 4.9 s, on at 5.1 s.
    s.Seconds(4.9);
    EXPECT_FALSE(s.player().textMesh->gameObject().activeSelf());
    s.Seconds(0.2);
    EXPECT_TRUE(s.player().textMesh->gameObject().activeSelf());
}

TEST(SessionSetup, OneLapRaceShowsTheFinishAtOnce) {
    Session s;
    s.Load(1, 0);
    s.Frame();
    // The only lap is also the last, so the finish need not wait for a lap to be completed.
    EXPECT_EQ(s.gm().totalLaps, 1);
    EXPECT_TRUE(s.gm().endPoint->gameObject().activeSelf());
}

// A level past the last is played as the last, on its circuit (records and track agree); a
// vehicle past the garage is the first.
TEST(SessionSetup, StoredIndexesOutsideTheListsFallBackToTheNearest) {
    Session s;
    s.Load(1, 99, 42);
    s.Frame();
    EXPECT_EQ(s.gm().currentLevel, 24);
    // Stops the test on a missing circuit before the next line reads through the pointer.
    ASSERT_NE(CircuitInfo::Current(), nullptr);
    EXPECT_EQ(CircuitInfo::Current()->circuitName, "Volcanic Vents");
    EXPECT_EQ(s.gm().currentVehicle, 0);
    EXPECT_TRUE(s.logs.Has("no vehicle 42"));
    EXPECT_TRUE(s.logs.Has("no level 99"));
}

TEST(SessionSetup, EveryLevelRecordKeepsTheInvariants) {
    Session s;
    s.Load(0);
    const auto& levels = s.gm().levelsInfo;
    ASSERT_EQ(levels.size(), 25u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelsInfo& l = levels[i];
        EXPECT_GE(l.totalVehicles, 1);
        EXPECT_LE(l.totalVehicles, 8);
        // One opponent entry for each car but the player, and below at least as many waypoint
        // containers as opponents, so that no opponent is left without a route.
        EXPECT_EQ(static_cast<int>(l.levelVehicles.size()), l.totalVehicles - 1);
        EXPECT_GE(l.kIV_AIWaypointsContainer.size(), l.levelVehicles.size());
        if (i > 0) {
            EXPECT_GE(l.laps, levels[i - 1].laps);
            EXPECT_GE(l.totalVehicles, levels[i - 1].totalVehicles);
            // Laps and field may stay level from one record to the next, but the reward must rise
            // every time.
            EXPECT_GT(l.reward, levels[i - 1].reward);
        }
    }
    EXPECT_EQ(s.gm().vehiclesPrefabs.size(), 10u);
    // One finish position per level; a level added without one would have no child to index.
    EXPECT_EQ(s.gm().endPointPositions->childCount(), 25);
}

TEST(GameDataAsset, LoadsOnceAndKeepsTheRecord) {
    Session s;
    // The root is set before the first Instance call, which may read the record from it.
    GameData::SetResourceRoot(s.world().assetsDir());
    GameData& first = GameData::Instance();
    // Taken as a baseline instead of expecting 1, because the record and its counter outlive a
    // single test.
    const int loads = GameData::loadCount();
    GameData& second = GameData::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(GameData::loadCount(), loads);
    // A search backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(first.privacyPolicyURL.rfind("https://", 0), 0u);
}

TEST(GameDataAsset, ParseRejectsUnknownFieldsAndWrongTypes) {
    GameData d;
    EXPECT_TRUE(GameData::Parse(R"({"privacyPolicyURL": "https://a.example/p"})", d));
    EXPECT_EQ(d.privacyPolicyURL, "https://a.example/p");
    // Field names are matched by case, so Url in place of URL is an unknown field.
    EXPECT_FALSE(GameData::Parse(R"({"privacyPolicyUrl": "x"})", d));
    EXPECT_FALSE(GameData::Parse(R"({"privacyPolicyURL": 3})", d));
    // Text that is not JSON must come back as false, not as an exception, which would fail the
    // test.
    EXPECT_FALSE(GameData::Parse("not json", d));
}

}  // namespace
}  // namespace seabed::test
