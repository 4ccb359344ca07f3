// The ghost of the best run: recorded in one game, replayed after the game is closed and opened
// again, with the gap readout at the checkpoints; damaged records and the off switch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/physics.hpp"
#include "platform/rendering.hpp"
#include "race/ghost/ghost_run.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    TempDir() : path(fs::temp_directory_path() / ("seabed-ghost-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

GhostRun& Ghost(Session& s) { return *s.gm().ghost.Get(); }

void RunUntil(Session& s, double seconds) {
    while (s.world().time().timeSinceLevelLoad + 1e-9 < seconds) s.Frame();
}

// The autopilot wins level 0; returns where the car was at a few moments of the run.
std::vector<std::pair<double, Vec3>> DriveLevel0(Session& s) {
    s.Load(1, 0);
    std::vector<std::pair<double, Vec3>> seen;
    for (double t : {2.0, 6.0, 11.0, 17.5, 24.0}) {
        RunUntil(s, t);
        seen.emplace_back(t, s.gm().vehicleObj->transform().position());
    }
    RunUntil(s, 90);
    EXPECT_TRUE(s.gm().isGameOver);
    return seen;
}

TEST(Ghost, ABestRaceIsReplayedAfterTheGameIsReopened) {
    TempDir dir;
    std::vector<std::pair<double, Vec3>> driven;
    std::size_t storedBytes = 0;
    {
        Session s(true, dir.path);
        driven = DriveLevel0(s);
        EXPECT_FALSE(Ghost(s).hasGhost());  // a first run has nothing to race
        ASSERT_TRUE(s.prefs().HasKey(keys::GhostRun(1, 0)));
        storedBytes = s.prefs().GetString(keys::GhostRun(1, 0), "").size();
        EXPECT_GT(Ghost(s).recordedPoses(), 100);
        EXPECT_LT(storedBytes, 12u * 1024);  // a lap of level 0 keeps under 12 KB
    }
    // Reopened; this time the car stays where it is, and the ghost drives the stored run.
    Session s(true, dir.path);
    s.Load(1, 0);
    s.Frame();  // the ghost car is made when the scene starts
    GhostRun& ghost = Ghost(s);
    ASSERT_TRUE(ghost.hasGhost());
    ASSERT_TRUE(ghost.ghostCar());
    s.gm().vehicleObj->GetComponent<KIV_CarController>()->controlEnabled = false;
    for (const auto& [t, where] : driven) {
        RunUntil(s, t);
        EXPECT_LT(glm::length(ghost.ghostPosition() - where), 1.0f) << "at " << t << " s";
    }
    // The ghost is only looks: translucent, with nothing to collide with.
    std::vector<Collider*> colliders;
    ghost.ghostCar()->gameObject().GetComponentsInChildren(colliders, true);
    EXPECT_TRUE(colliders.empty());
    std::vector<MeshRenderer*> looks;
    ghost.ghostCar()->gameObject().GetComponentsInChildren(looks, true);
    ASSERT_FALSE(looks.empty());
    EXPECT_TRUE(looks.front()->material->transparent);
    EXPECT_LT(looks.front()->color.a, 1.0f);
}

TEST(Ghost, TheGapReadoutShowsHowFarBehindTheBestRunThePlayerIs) {
    TempDir dir;
    {
        Session first(true, dir.path);
        DriveLevel0(first);
    }
    Session s(true, dir.path);
    s.Load(1, 0);
    Text* gap = Ghost(s).gapText.Get();
    ASSERT_TRUE(gap);
    auto* car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
    car->controlEnabled = false;  // two seconds lost at the start
    RunUntil(s, 2.0);
    car->controlEnabled = true;
    EXPECT_FALSE(gap->gameObject().activeSelf());
    while (!gap->gameObject().activeSelf() && s.world().time().timeSinceLevelLoad < 60) s.Frame();
    ASSERT_TRUE(gap->gameObject().activeSelf())
        << s.player().triggerCount << " checkpoints at " << s.world().time().timeSinceLevelLoad;
    ASSERT_EQ(gap->text.front(), '+') << gap->text;
    EXPECT_NEAR(std::atof(gap->text.c_str()), 2.0, 0.7) << gap->text;
    EXPECT_EQ(gap->color, Ghost(s).behindColor);
    s.Seconds(Ghost(s).gapShowSeconds + 0.1);
    EXPECT_FALSE(gap->gameObject().activeSelf());  // unless the next checkpoint came already
}

TEST(Ghost, ADamagedRecordIsDroppedWithALogLineAndTheNextRunReplacesIt) {
    Session s(true);
    s.prefs().SetString(keys::GhostRun(1, 0), "ghost1;27000;273;8;0badf00d;QUJD");
    s.Load(1, 0);
    EXPECT_TRUE(s.logs.Has("GhostRun: the stored best run GhostRun1_0 is damaged"));
    EXPECT_FALSE(Ghost(s).hasGhost());
    EXPECT_FALSE(Ghost(s).ghostCar());
    EXPECT_EQ(s.prefs().GetString(keys::GhostRun(1, 0), "?"), "");
    RunUntil(s, 90);
    ASSERT_TRUE(s.gm().isGameOver);
    std::string why;
    EXPECT_TRUE(GhostRecord::Decode(s.prefs().GetString(keys::GhostRun(1, 0), ""), why)) << why;
}

TEST(Ghost, TimedRunsKeepTheRunWithMoreCoinsAndTheSwitchHidesTheGhost) {
    Session s(true);
    s.prefs().SetInt(keys::Ghost, 0);
    s.Load(0, 2);
    s.Seconds(20);
    s.gm().coins = s.gm().startCoins + 150;  // three coins on the way
    s.gm().MissionFail(1);
    const std::string kept = s.prefs().GetString(keys::GhostRun(0, 2), "");
    std::string why;
    auto record = GhostRecord::Decode(kept, why);
    ASSERT_TRUE(record) << why;
    EXPECT_EQ(record->score, 150);

    s.Load(0, 2);
    EXPECT_TRUE(Ghost(s).hasGhost());
    EXPECT_FALSE(Ghost(s).ghostCar());  // switched off: nothing shown
    s.Seconds(5);
    s.gm().coins = s.gm().startCoins + 100;  // fewer coins: the best stays
    s.gm().MissionFail(1);
    EXPECT_EQ(s.prefs().GetString(keys::GhostRun(0, 2), ""), kept);
}

}  // namespace
}  // namespace seabed::test
