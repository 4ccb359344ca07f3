// Settings chosen by touch hold after the game is closed and opened again: straight into a
// race, the chosen steering scheme's controls are on screen and steer, and the quality and
// sound are in force from the first frame, without the settings panel being opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "game_fixture.hpp"
#include "outside/car/car_package.hpp"
#include "platform/audio.hpp"
#include "session/game_manager.hpp"

namespace seabed::test {
namespace {

struct TempDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("seabed-settings-" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// What a new process starts with: the car package's shared switches live in memory only.
void ForgetRunState() {
    KIV_Settings::useTiltSteering = false;
    KIV_Settings::useSteeringWheel = false;
}

const char* kSettings = "OverlayCanvas/SettingsPanel/";

TEST(StoredSettings, ChosenByTouchTheyHoldInARaceEnteredStraightAfterARestart) {
    TempDir data;
    {
        Game game(data.path);
        ASSERT_TRUE(
            game.Run({"load home", "frames 2", "call MainMenu.AcceptPolicy",
                      "call DailyRewardCalendar.Close", "call MainMenu.OpenSettings", "frames 2"}));
        game.TapObject(std::string(kSettings) + "Wheel");
        game.TapObject(std::string(kSettings) + "Low");
        game.TapObject(std::string(kSettings) + "Sound");
        EXPECT_EQ(game.world().prefs().GetInt("Controls", -1), 2);
        EXPECT_EQ(game.world().prefs().GetInt("QualityLevel", -1), 1);
        EXPECT_EQ(game.world().prefs().GetInt("Sound", -1), 0);
    }
    ForgetRunState();

    Game game(data.path);
    ASSERT_TRUE(game.Run(
        {"pref set Mode int 1", "pref set CurrentLevel int 0", "load brenmoor", "frames 1"}));
    EXPECT_EQ(game.world().app().qualityLevel(), 0);
    EXPECT_EQ(MasterVolume(game.world()), 0.0f);
    EXPECT_TRUE(KIV_Settings::useSteeringWheel);
    EXPECT_FALSE(KIV_Settings::useTiltSteering);

    ASSERT_TRUE(game.Run({"seconds 4"}));  // "Go" shows the driving controls
    GameObject* wheel = game.world().Find("SteeringWheel");
    ASSERT_TRUE(wheel && wheel->activeInHierarchy()) << "the wheel is not on screen";
    EXPECT_EQ(game.world().Find("LeftButton"), nullptr) << "steering buttons beside the wheel";

    // A finger turns the wheel clockwise from its top to its right: the car steers right.
    const Rect r = wheel->GetComponent<UiRect>()->WorldRect();
    const Vec2 c = r.center();
    Input& in = game.world().input();
    in.TouchDown(3, c + Vec2(0, r.height * 0.4f));
    game.Frame();
    for (int k = 1; k <= 6; ++k) {
        const float a = 1.5708f * (1.0f - k / 6.0f);
        in.TouchMove(3, c + Vec2(std::cos(a), std::sin(a)) * (r.height * 0.4f));
        game.Frame();
    }
    for (int k = 0; k < 20; ++k) game.Frame();  // the steering ramps after the wheel
    GameManager* session = GameManager::instance.Get();
    ASSERT_TRUE(session && session->vehicleObj);
    EXPECT_GT(session->vehicleObj->GetComponent<KIV_CarController>()->steerInput, 0.3f);
    const float turned = std::remainder(wheel->transform().localEulerAngles().z, 360.0f);
    EXPECT_LT(turned, -20.0f) << "the wheel graphic stays put";
    in.TouchUp(3, c);
    game.Frame();
    ForgetRunState();
}

}  // namespace
}  // namespace seabed::test
