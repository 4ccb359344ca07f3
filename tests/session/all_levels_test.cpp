#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

// Every opponent of every level, with the autopilot driving the player among them, runs all of
// its laps; a car may stall, but never for more than 10 s without recovering.
TEST(AllLevels, EveryOpponentCompletesItsLaps) {
    for (int level = 0; level < 25; ++level) {
        Session s(true);
        s.Load(1, level);
        s.Frame();
        GameManager& gm = s.gm();
        const int laps = gm.totalLaps;
        std::vector<InfoList*> cars;
        for (auto& c : gm.aiVehicles) cars.push_back(c->gameObject().GetComponent<InfoList>());
        std::vector<double> stalled(cars.size(), 0), worst(cars.size(), 0);
        std::vector<int> respawns(cars.size(), 0);
        const float dt = s.engine->FrameDelta();
        bool done = false;
        for (int frame = 0; frame < 90 * 60 * laps && !done; ++frame) {
            s.Frame();
            done = true;
            for (std::size_t i = 0; i < cars.size(); ++i) {
                KIV_CarController* car = gm.aiVehicles[i].Get();
                if (cars[i]->lapNo < laps) done = false;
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
        for (std::size_t i = 0; i < cars.size(); ++i) {
            EXPECT_GE(cars[i]->lapNo, laps) << "level " << level << " opponent " << i;
            EXPECT_LT(worst[i], 10.0) << "level " << level << " opponent " << i;
        }
        EXPECT_TRUE(gm.isGameOver) << "level " << level;
    }
}

}  // namespace
}  // namespace seabed::test
