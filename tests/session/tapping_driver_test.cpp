// A person tapping the arrow keys - Up, Down, Left and Right going down and up, nothing else -
// drives a race about as fast as the autopilot: steering in short taps towards a point down the
// road, lifting before the bends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "outside/car/car_package.hpp"
#include "platform/input.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

constexpr float kDegrees = 57.2957795f;

float Wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}
float Heading(const Vec3& d) { return std::atan2(d.x, d.z) * kDegrees; }

// Presses a key when it should be down and lets it go when not: edges only, as fingers do.
void Hold(Input& in, Key key, bool down) {
    if (in.GetKey(key) != down) in.SetKey(key, down);
}

struct TappingDriver {
    Session& s;
    const KIV_AIWaypointsContainer& road;
    int frame = 0;

    void Drive() {
        GameObject* car = s.gm().vehicleObj.Get();
        const auto* kiv = car->GetComponent<KIV_CarController>();
        Input& in = s.world().input();
        const Vec3 at = car->transform().position();
        const int here = road.NearestIndex(at);
        const float speed = kiv->speed();
        const int ahead = speed > 18 ? 3 : 2;
        const float error =
            Wrap(Heading(road.Point(here + ahead) - at) - Heading(car->transform().forward()));
        float bend = 0;
        for (int k = 1; k <= 6; ++k)
            bend = std::max(
                bend, std::fabs(Wrap(Heading(road.Point(here + k + 1) - road.Point(here + k)) -
                                     Heading(road.Point(here + k) - road.Point(here + k - 1)))));
        const float wanted = bend > 20 ? 15.0f : bend > 10 ? 22.0f : 34.0f;
        // Taps: a key held for a few frames out of every six, longer for a larger error.
        const int phase = frame++ % 6;
        const int length = std::min(6, static_cast<int>(std::fabs(error) / 2.0f));
        Hold(in, Key::Right, error > 1.5f && phase < length);
        Hold(in, Key::Left, error < -1.5f && phase < length);
        Hold(in, Key::Up, speed < wanted);
        Hold(in, Key::Down, speed > wanted + 5);
    }
};

double RaceTime(int level, bool autopilot) {
    Session s(autopilot);
    s.Load(1, level);
    s.Frame();
    const auto* road =
        s.gm().levelsInfo[static_cast<std::size_t>(level)].kIV_AIWaypointsContainer.front().Get();
    EXPECT_TRUE(road);
    if (!road) return 1e9;
    TappingDriver driver{s, *road};
    while (!s.gm().isGameOver && s.world().time().timeSinceLevelLoad < 400) {
        if (!autopilot) driver.Drive();
        s.Frame();
    }
    EXPECT_TRUE(s.gm().isGameOver) << "level " << level << (autopilot ? " autopilot" : "");
    return s.world().time().timeSinceLevelLoad;
}

TEST(TappingDriver, FinishesLevelZeroAndATwoLapRaceWithinAThirdOfTheAutopilotsTime) {
    for (const int level : {0, 12}) {
        const double machine = RaceTime(level, true);
        const double person = RaceTime(level, false);
        std::printf("level %d: autopilot %.1f s, tapping keys %.1f s (%.2fx)\n", level, machine,
                    person, person / machine);
        EXPECT_LT(person, 1.3 * machine) << "level " << level;
    }
}

}  // namespace
}  // namespace seabed::test
