#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/physics.hpp"
#include "race/track/track_builder.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

// Every opponent of every level, with the autopilot driving the player among them, runs all of
// its laps and the player's race ends; a car may stall, but never for more than 10 s without
// recovering. One test per circuit (the levels of the level table raced on it), so they run
// side by side.
class AllLevels : public ::testing::TestWithParam<int> {};

TEST_P(AllLevels, EveryOpponentCompletesItsLapsAndTheAutopilotFinishes) {
    const int circuit = GetParam();
    const std::vector<int> levels = LevelsOn(circuit);
    ASSERT_FALSE(levels.empty()) << "no level races on circuit " << circuit;
    for (const int level : levels) {
        Session s(true);
        s.Load(1, level);
        s.Frame();
        GameManager& gm = s.gm();
        const int laps = gm.totalLaps;
        const auto* track = s.world().FindObjectOfType<TrackBuilder>();
        ASSERT_TRUE(track);
        // The slowest opponents average well over 6 m/s; what takes longer is stuck somewhere.
        const double budget = laps * (track->length() / 6.0 + 20.0);
        std::vector<InfoList*> cars;
        for (auto& c : gm.aiVehicles) cars.push_back(c->gameObject().GetComponent<InfoList>());
        std::vector<double> stalled(cars.size(), 0), worst(cars.size(), 0);
        std::vector<int> respawns(cars.size(), 0);
        std::vector<double> finished(cars.size(), 0);  // seconds into the race
        const float dt = s.engine->FrameDelta();
        bool done = false;
        int finishedAs = 0;  // the autopilot's place when its race ended
        double finishedAt = 0;
        for (int frame = 0; frame < budget * 60 && !done; ++frame) {
            s.Frame();
            done = gm.isGameOver;
            if (done && finishedAs == 0) {
                finishedAs = gm.playerInfo()->rank;
                finishedAt = frame / 60.0;
            }
            for (std::size_t i = 0; i < cars.size(); ++i) {
                KIV_CarController* car = gm.aiVehicles[i].Get();
                if (cars[i]->lapNo < laps) done = false;
                if (cars[i]->lapNo >= laps && finished[i] == 0) finished[i] = frame / 60.0;
                if (!car->controlEnabled || cars[i]->lapNo >= laps) continue;
                if (car->respawnCount() != respawns[i]) {
                    respawns[i] = car->respawnCount();
                    stalled[i] = 0;
                } else if (car->speed() < 1.5f) {
                    stalled[i] += dt;
                } else {
                    stalled[i] = 0;
                }
                worst[i] = std::max(worst[i], stalled[i]);
            }
        }
        const double worstStall = worst.empty() ? 0 : *std::max_element(worst.begin(), worst.end());
        int putBack = 0;
        for (int n : respawns) putBack += n;
        const auto [first, last] = std::minmax_element(finished.begin(), finished.end());
        std::printf(
            "level %d: the autopilot finished %d. of %zu in %.1f s, the opponents in %.1f "
            "to %.1f s; longest stall %.1f s, %d put back\n",
            level, finishedAs, cars.size() + 1, finishedAt, *first, *last, worstStall, putBack);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            // Nobody ends the race fallen below the sea floor.
            EXPECT_GT(cars[i]->transform().position().y, -3.0f)
                << "level " << level << " opponent " << i;
            EXPECT_GE(cars[i]->lapNo, laps) << "level " << level << " opponent " << i;
            EXPECT_LT(worst[i], 10.0) << "level " << level << " opponent " << i;
        }
        EXPECT_TRUE(gm.isGameOver) << "level " << level;
    }
}

// A car on a circuit's verges is still on the track: the verges never carry the surface tag
// that sends a car back to its last checkpoint, and each circuit is its own.
TEST(Circuits, EachCircuitIsItsOwnAndItsVergesAreNotTheOpenSeaFloor) {
    std::vector<float> lengths;
    for (int circuit = 0; circuit < 5; ++circuit) {
        const int level = LevelsOn(circuit).at(0);
        Session s;
        s.Load(1, level);
        const auto* track = s.world().FindObjectOfType<TrackBuilder>();
        ASSERT_TRUE(track);
        const auto* car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
        EXPECT_NE(track->vergeTag, car->offTrackTag) << "level " << level;
        EXPECT_GT(track->length(), 750.0f);
        EXPECT_LT(track->length(), 2600.0f);
        for (float other : lengths) EXPECT_GT(std::fabs(other - track->length()), 50.0f);
        lengths.push_back(track->length());
    }
}

INSTANTIATE_TEST_SUITE_P(Circuits, AllLevels, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Circuit" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace seabed::test
