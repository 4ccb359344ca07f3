// Headless runs of the free-drive scene: the waypoint drivers lap the circuit and a player car
// gets up to speed on the road.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "race/ai_vehicle.hpp"
#include "race/track/track_builder.hpp"
#include "vehicle_fixture.hpp"

namespace seabed::test {
namespace {

// The scene comes up the way the game loads it. prefs is declared before world because world is
// constructed from it, and physics is installed before the load, so the scene's objects start in a
// world that has it.
struct GamePlayScene : ::testing::Test {
    GamePlayScene() : world(prefs, SEABED_TEST_DIR "/../assets") {
        PhysicsService::Install(world);
        world.LoadSceneNow("GamePlay");
        track = world.FindObjectOfType<TrackBuilder>();
    }
    // 0.02 s a frame makes 50 steps a simulated second; the step counts below are all built on
    // that.
    void Step() { world.RunFrame(0.02f); }
    MemoryPreferences prefs;
    World world;
    TrackBuilder* track = nullptr;
};

TEST_F(GamePlayScene, WaypointDriversLapThreeTimesOnTheRoadWithoutGettingStuck) {
    ASSERT_NE(track, nullptr);
    const float limit = track->roadWidth * 0.5f + track->kerbWidth + 1.0f;
    for (const char* name : {"AiRacer0", "AiRacer1"}) {
        GameObject* car = world.Find(name);
        ASSERT_NE(car, nullptr) << name;
        ASSERT_NE(car->GetComponent<AIVehicle>(), nullptr);
    }
    // Running tally for one driver. slowSteps counts consecutive slow steps, not their total.
    struct Progress {
        AIVehicle* ai = nullptr;
        VehicleControl* vc = nullptr;
        int laps = 0;
        int slowSteps = 0;
        std::string lastNode;
        float worstOffset = 0;
    };
    Progress cars[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* racer = world.Find("AiRacer" + std::to_string(i));
        cars[i].ai = racer->GetComponent<AIVehicle>();
        cars[i].vc = racer->GetComponent<VehicleControl>();
    }
    // 400 simulated seconds. Running out of steps ends the loop quietly, and the lap checks after
    // it fail.
    const int maxSteps = 50 * 400;
    int step = 0;
    for (; step < maxSteps && (cars[0].laps < 3 || cars[1].laps < 3); ++step) {
        Step();
        for (Progress& p : cars) {
            // A driver that has done its three laps is no longer checked while the other finishes.
            if (p.laps >= 3) continue;
            const std::string node = p.ai->currentNode ? p.ai->currentNode->gameObject().name : "";
            // A lap counts on the change to node "0" from another named node. The empty lastNode
            // of the first pass keeps a start at "0" from counting: "", "0", "1", "0" is one lap.
            if (node == "0" && p.lastNode != "0" && !p.lastNode.empty()) ++p.laps;
            p.lastNode = node;
            const float off = track->DistanceFromCentre(p.vc->transform().position());
            p.worstOffset = std::max(p.worstOffset, off);
            ASSERT_LT(off, limit) << p.vc->gameObject().name << " left the road at step " << step
                                  << " speed " << p.vc->speed << " steer " << p.vc->steer;
            // Steps up to 100 are exempt for the standing start. After that 250 slow steps in a
            // row, 5 s, fail the run, and one step at speed 2 or more clears the count.
            p.slowSteps = (step > 100 && p.vc->speed < 2) ? p.slowSteps + 1 : 0;
            ASSERT_LT(p.slowSteps, 250) << p.vc->gameObject().name << " stuck at step " << step;
        }
    }
    EXPECT_GE(cars[0].laps, 3);
    EXPECT_GE(cars[1].laps, 3);
    std::printf("laps after %.1f s; widest offsets %.2f / %.2f m\n", step * 0.02,
                cars[0].worstOffset, cars[1].worstOffset);
}

TEST_F(GamePlayScene, PlayerCarWithFullPedalReachesSpeed100OnTheRoadWithin10Seconds) {
    ASSERT_NE(track, nullptr);
    // The road to itself: opponents parked out of the way.
    world.Find("AiRacer0")->SetActive(false);
    world.Find("AiRacer1")->SetActive(false);
    GameObject* car = world.Find("SeaRunner");
    ASSERT_NE(car, nullptr);
    VehicleControl* vc = car->GetComponent<VehicleControl>();
    Vec3 pos;
    Quat rot;
    track->StartPose(0, pos, rot);
    // Only the rotation of the start pose is used; the car is put on the centre line instead, 1.1
    // up, and drops onto its wheels during the 25 steps below.
    car->transform().SetPosition(track->SampleCentre(0.0f) + Vec3(0, 1.1f, 0));
    car->transform().SetRotation(rot);
    for (int i = 0; i < 25; ++i) Step();
    ASSERT_TRUE(vc->activeControl);  // the car switch hands car 0 the controls
    vc->accelFwd = 1;
    float best = 0;
    for (int i = 0; i < 500 && best < 100; ++i) {
        Step();
        best = std::max(best, vc->speed);
        // Stricter than the drivers' limit: the car's position may not even reach the kerb.
        ASSERT_LT(track->DistanceFromCentre(car->transform().position()), track->roadWidth * 0.5f);
    }
    EXPECT_GE(best, 100.0f);
}

}  // namespace
}  // namespace seabed::test
