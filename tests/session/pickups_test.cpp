/*
 * Checks what touching a coin, a nitro item or the finish does by handing the item's collider
 * straight to the car's trigger handler, so no driving is needed. The fixture loads a timed run
 * with 40 coins stored, and the tests then read the store, the scene and the game manager. The
 * nitro burn test also runs the clock on with the button held.
 */
#include <gtest/gtest.h>

#include "platform/physics.hpp"
#include "session/m_car_controller.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

struct Pickups : ::testing::Test {
    void SetUp() override {
        // Stored before the load because the run takes its opening balance from the store: 40, so
        // one coin makes 90 and two make 140.
        s.prefs().SetInt(keys::Coins, 40);
        s.Load(0);
        s.Frame();
        handler = s.gm().vehicleObj->GetComponent<M_CarController>();
        car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
    }
    Collider& Item(const char* name) { return *s.world().Find(name)->GetComponent<Collider>(); }
    Session s;
    M_CarController* handler = nullptr;
    KIV_CarController* car = nullptr;
};

TEST_F(Pickups, EachCoinAddsFiftyAndIsStoredAtOnce) {
    handler->OnTriggerEnter(Item("Coin0"));
    EXPECT_EQ(s.prefs().GetInt(keys::Coins), 90);
    EXPECT_FALSE(s.world().Find("Coin0"));
    handler->OnTriggerEnter(Item("Coin1"));
    EXPECT_EQ(s.gm().coins, 140);
    EXPECT_EQ(s.prefs().GetInt(keys::Coins), 140);
    EXPECT_EQ(s.gm().coinsTextGameplay->text, "140");
    // A failed run keeps them.
    s.gm().MissionFail(1);
    EXPECT_EQ(s.prefs().GetInt(keys::Coins), 140);
}

TEST_F(Pickups, NitroRefillsTheReserveUpToOneHundred) {
    car->nitroReserve = 80;
    handler->OnTriggerEnter(Item("Nitro0"));
    // Whatever the item holds beyond the missing 20 is lost, and the item is used up all the same.
    EXPECT_FLOAT_EQ(car->nitroReserve, 100);
    EXPECT_FALSE(s.world().Find("Nitro0"));
}

TEST_F(Pickups, NitroBurnsWhileHeldAndWidensTheCamera) {
    car->nitroReserve = 100;
    s.Seconds(4);  // "Go": the controls are on screen
    KIV_UIButton* nitro = KIV_UIButton::Find(KIV_ButtonType::Nitro);
    ASSERT_TRUE(nitro);
    nitro->pressed = true;
    s.Seconds(1);
    EXPECT_TRUE(car->isNitroActive());
    // One second held costs about one nitroBurnRate; the tolerance leaves room for a frame more or
    // less.
    EXPECT_NEAR(car->nitroReserve, 100 - car->nitroBurnRate, 1.0f);
    EXPECT_NEAR(s.gm().nitroBar->fillAmount, car->nitroReserve / 100.0f, 1e-4f);
    EXPECT_EQ(s.gm().kIV_Camera->maxFieldOfView, 100);
    nitro->pressed = false;
    s.Frame();
    EXPECT_EQ(s.gm().kIV_Camera->maxFieldOfView, 60);
}

TEST_F(Pickups, TheEndPointCompletesTheMissionOnce) {
    Collider& end = *s.gm().endPoint->gameObject().GetComponent<Collider>();
    handler->OnTriggerEnter(end);
    EXPECT_TRUE(s.gm().isGameOver);
    const int unlocked = s.prefs().GetInt(keys::LevelsUnlocked);
    handler->OnTriggerEnter(end);
    EXPECT_EQ(s.prefs().GetInt(keys::LevelsUnlocked), unlocked);
}

TEST_F(Pickups, OtherTagsDoNothing) {
    handler->OnTriggerEnter(Item("Hurdle0"));
    EXPECT_EQ(s.gm().coins, 40);
    EXPECT_FALSE(s.gm().isGameOver);
}

}  // namespace
}  // namespace seabed::test
