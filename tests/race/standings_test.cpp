/*
 * Checks lap counting in InfoList and ranking in PositionManager. Track builds a session and a
 * ring of checkpoints, and Pass hands a checkpoint's box straight to the car's trigger handler, so
 * nothing has to move or collide. An expected checkpoint raises the car's count and the last one
 * closes the lap; for the player this also reaches the session's lap counter and the wrong-way
 * text. PositionManager works once per frame on its list of cars. Tests run one frame before the
 * first Pass so that the components have started.
 */
#include <gtest/gtest.h>

#include "../core/test_world.hpp"
#include "platform/physics.hpp"
#include "race/info_list.hpp"
#include "race/lap_trigger_script.hpp"
#include "race/position_manager.hpp"
#include "session/game_manager.hpp"

namespace seabed::test {
namespace {

// A bare world with a session manager, a closed chain of checkpoints and cars to drive
// through it by hand.
struct Track : TestWorld {
    explicit Track(int checkpoints, int mode = 1, int laps = 3) {
        gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
        GameObject* info = world.CreateObject("TrackInfo");
        gm->trackInfo = info->AddComponent<TrackInfo>();
        GameObject* root = world.CreateObject("CheckPoints");
        gm->trackInfo->checkPoints = &root->transform();
        for (int i = 0; i < checkpoints; ++i) {
            GameObject* cp = world.CreateObject("CP" + std::to_string(i), &root->transform());
            cp->tag = "CheckPoint";
            cp->transform().SetPosition({0, 0, 100.0f * static_cast<float>(i + 1)});
            boxes.push_back(cp->AddComponent<BoxCollider>());
            cp->AddComponent<LapTriggerScript>();
        }
        // A second loop, because each checkpoint points to one that is created after it. The
        // remainder closes the ring: with five, (4 + 1) % 5 = 0.
        for (int i = 0; i < checkpoints; ++i)
            boxes[static_cast<std::size_t>(i)]->GetComponent<LapTriggerScript>()->nextTrigger =
                &boxes[static_cast<std::size_t>((i + 1) % checkpoints)]->gameObject();
        wrongWay = world.CreateObject("WrongWay");
        // Starts hidden, so if it is visible later, the car's trigger handling has shown it.
        wrongWay->SetActive(false);
        gm->wrongWayText = wrongWay;
        gm->currentMode = mode;
        gm->totalLaps = laps;
        // The mode is set both on the session and in the preferences, so code that reads either
        // one sees the same mode.
        prefs.SetInt("Mode", mode);
    }
    InfoList* Car(bool player) {
        GameObject* car = world.CreateObject(player ? "Player" : "Opponent");
        // The label is a child object of its own, so it can be hidden while the car stays active.
        GameObject* label = world.CreateObject("Label", &car->transform());
        InfoList* info = car->AddComponent<InfoList>();
        info->isPlayerCar = player;
        info->textMesh = label->AddComponent<TextMesh>();
        return info;
    }
    void Pass(InfoList* car, int checkpoint) {
        car->OnTriggerEnter(*boxes[static_cast<std::size_t>(checkpoint)]);
    }
    GameManager* gm = nullptr;
    GameObject* wrongWay = nullptr;
    // The index is the checkpoint's number in driving order.
    std::vector<BoxCollider*> boxes;
};

TEST(InfoList, TheLastExpectedCheckpointClosesTheLap) {
    Track t(5);
    InfoList* car = t.Car(true);
    t.Frames(1);
    EXPECT_EQ(car->totalCheckPoints, 5);
    EXPECT_EQ(car->nextLapTrigger.Get(), &t.boxes[0]->transform());
    for (int i = 0; i < 4; ++i) t.Pass(car, i);
    EXPECT_EQ(car->triggerCount, 4);
    // The fifth expected checkpoint sets the count back to 0 instead of 5, adds a lap and makes
    // the first checkpoint the target again.
    t.Pass(car, 4);
    EXPECT_EQ(car->triggerCount, 0);
    EXPECT_EQ(car->lapNo, 1);
    EXPECT_EQ(car->nextLapTrigger.Get(), &t.boxes[0]->transform());
    EXPECT_EQ(t.gm->currentLap, 1);
}

TEST(InfoList, PlayerLapsCallLapCompleteExceptTheLast) {
    Track t(3, 1, 3);
    InfoList* car = t.Car(true);
    t.Frames(1);
    // Shown by hand, since the label is still hidden this early; otherwise the last check would
    // pass without the finish hiding anything.
    car->EnableTextMesh();
    for (int lap = 0; lap < 3; ++lap)
        for (int i = 0; i < 3; ++i) t.Pass(car, i);
    EXPECT_EQ(car->lapNo, 3);
    // The car has completed three laps, but the session counts only two: the third ends the race
    // and does not start another lap.
    EXPECT_EQ(t.gm->currentLap, 2);
    EXPECT_FALSE(car->textMesh->gameObject().activeSelf());  // finished: label hidden
}

TEST(InfoList, OutOfOrderCheckpointsShowTheWrongWayWarningOnlyInARace) {
    for (int mode : {1, 0}) {
        Track t(5, mode);
        InfoList* car = t.Car(true);
        t.Frames(1);
        t.Pass(car, 0);
        t.Pass(car, 1);
        t.Pass(car, 3);  // 2 expected
        EXPECT_EQ(t.wrongWay->activeSelf(), mode == 1);
        // A checkpoint out of order changes neither the count nor the target, so checkpoint 2 is
        // still expected and passing it clears the warning.
        EXPECT_EQ(car->triggerCount, 2);
        t.Pass(car, 2);
        EXPECT_FALSE(t.wrongWay->activeSelf());
        EXPECT_EQ(car->triggerCount, 3);
        // Put back on the checkpoint it just passed: no warning, no count.
        t.Pass(car, 2);
        EXPECT_FALSE(t.wrongWay->activeSelf());
        EXPECT_EQ(car->triggerCount, 3);
    }
}

TEST(InfoList, OpponentsNeverTouchTheWarningOrTheLapCounter) {
    Track t(2, 1, 3);
    InfoList* car = t.Car(false);
    t.Frames(1);
    // Out of order for an opponent: no warning and no progress. Checkpoints 0 and 1 then complete
    // the lap as usual, while the session's counter stays at 0.
    t.Pass(car, 1);
    EXPECT_FALSE(t.wrongWay->activeSelf());
    t.Pass(car, 0);
    t.Pass(car, 1);
    EXPECT_EQ(car->lapNo, 1);
    EXPECT_EQ(t.gm->currentLap, 0);
}

TEST(InfoList, RankLabelAppearsFiveSecondsIntoARaceOnly) {
    for (int mode : {1, 0}) {
        Track t(3, mode);
        InfoList* car = t.Car(true);
        t.Frames(1);
        EXPECT_FALSE(car->textMesh->gameObject().activeSelf());
        // Just past the five-second delay. Outside a race the label must still be hidden.
        t.Seconds(5.1);
        EXPECT_EQ(car->textMesh->gameObject().activeSelf(), mode == 1) << mode;
    }
}

TEST(PositionManager, ProgressWeighsLapsCheckpointsAndDistance) {
    EXPECT_FLOAT_EQ(PositionManager::Progress(1, 3, 40), 107460);
    // A completed lap has to outweigh checkpoints: one lap and 3 of them beats no lap and 39.
    EXPECT_GT(PositionManager::Progress(1, 3, 40), PositionManager::Progress(0, 39, 0));
}

TEST(PositionManager, RanksFollowTheListThenTheListIsReorderedStably) {
    Track t(3);
    std::vector<InfoList*> cars{t.Car(false), t.Car(false), t.Car(false), t.Car(true)};
    PositionManager* pm = t.world.CreateObject("Ranking")->AddComponent<PositionManager>();
    for (InfoList* c : cars) {
        CarPos entry;
        entry.infoList = c;
        pm->listOfCars.push_back(entry);
    }
    t.Frames(1);
    // All four start at the same distance from checkpoint 0: equal keys keep set-up order.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cars[static_cast<std::size_t>(i)]->rank, i + 1);
    EXPECT_EQ(cars[3]->textMesh->text, "4th");
    // The player passes a checkpoint: one frame later it leads.
    t.Pass(cars[3], 0);
    t.Frames(1);
    EXPECT_EQ(cars[3]->rank, 4);  // written before the reordering of this frame
    // Ranks are written from the list's order and the list is sorted afterwards, so a change of
    // place shows one frame late. The three opponents are still level and keep their order behind
    // the player, in places 2 to 4.
    t.Frames(1);
    EXPECT_EQ(cars[3]->rank, 1);
    EXPECT_EQ(cars[3]->textMesh->text, "1st");
    EXPECT_EQ(cars[0]->rank, 2);
    EXPECT_EQ(cars[2]->rank, 4);
    EXPECT_EQ(cars[2]->textMesh->text, "4th");
    // A label is rewritten only when it reads differently, so one changed by anything else is
    // put right on the next frame; a place without a suffix shows its number alone.
    cars[0]->textMesh->text = "2nx";
    // Three suffixes cover places 1 to 3, so fourth place has none and its label becomes a bare 4.
    pm->rankString.resize(3);
    t.Frames(1);
    EXPECT_EQ(cars[0]->textMesh->text, "2nd");
    EXPECT_EQ(cars[2]->textMesh->text, "4");
}

}  // namespace
}  // namespace seabed::test
