// Settings: quality, sound and the steering scheme, stored at once and applied.
#include "menus/settings.hpp"

#include "common/pref_keys.hpp"
#include "menu_fixture.hpp"
#include "outside/car/car_package.hpp"
#include "platform/audio.hpp"
#include "settings/steering_switches.hpp"

namespace seabed::test {
namespace {

// Drives the Settings component in the menu scene and follows a change to the places it must
// reach: the stored key, the image or label on the panel, and the engine or the car package.
// OpenSettings comes first in a test, since it loads the scene and runs the frame in which the
// component starts and takes over the stored values. Keys that a test wants read at the start are
// therefore set before that call. The KIV_Settings values are static and outlive a world, while
// references to components end with it.
class SettingsTest : public MenuTest {
protected:
    Settings& OpenSettings() {
        Home();
        Settings& s = Get<Settings>();
        s.gameObject().SetActive(true);
        Frames(1);  // first start
        return s;
    }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    int ShownQuality(Settings& s) {
        const int low = Shown(s.lowQualityImage), med = Shown(s.mediumQualityImage),
                  high = Shown(s.highQualityImage);
        // The return below falls through to 3 when no image is on, so this sum is what catches
        // none or several being shown.
        EXPECT_EQ(low + med + high, 1);
        return low ? 1 : med ? 2 : 3;
    }
};

TEST_F(SettingsTest, DefaultsSelectMediumAndButtonsAndWriteBothKeys) {
    Settings& s = OpenSettings();
    // The fallback -1 tells a missing key from a stored 0, which matters for Controls, whose
    // default is 0. Quality is stored as 1 to 3 while the engine counts from 0, so medium is 2
    // here and 1 in the engine.
    EXPECT_EQ(Pref(keys::QualityLevel, -1), 2);
    EXPECT_EQ(Pref(keys::Controls, -1), 0);
    EXPECT_EQ(world->app().qualityLevel(), 1);
    EXPECT_EQ(ShownQuality(s), 2);
    EXPECT_TRUE(Shown(s.buttonsTick));
    EXPECT_TRUE(Shown(s.buttonsHover));
    EXPECT_FALSE(Shown(s.tiltTick));
    EXPECT_FALSE(SteeringSwitches::tilt());
    EXPECT_FALSE(SteeringSwitches::wheel());
}

TEST_F(SettingsTest, StepsStopAtBothEndsAndDirectSettersLeaveTheStepLevel) {
    Settings& s = OpenSettings();
    // The first step goes from the default 2 to 1, and the second has to stay there.
    s.DecreaseQuality();
    s.DecreaseQuality();
    EXPECT_EQ(s.qualityLevel, 1);
    EXPECT_EQ(Pref(keys::QualityLevel), 1);
    EXPECT_EQ(world->app().qualityLevel(), 0);
    EXPECT_EQ(ShownQuality(s), 1);
    // From 1 the four steps give 2, 3, 3, 3, and the stored numbering's 3 is the engine's level 2.
    for (int i = 0; i < 4; ++i) s.IncreaseQuality();
    EXPECT_EQ(s.qualityLevel, 3);
    EXPECT_EQ(world->app().qualityLevel(), 2);

    // The comma makes Restart run before OpenSettings. Restart destroys the old world, so s must
    // not be used from here on.
    Settings& fresh = (Restart(), OpenSettings());
    EXPECT_EQ(fresh.qualityLevel, 3);
    ASSERT_TRUE(Press("Settings", "SetMediumQuality"));
    ASSERT_TRUE(Press("Settings", "SetHighQuality"));
    // The direct setters change the quality but not the level that the steps count from, so it is
    // still the 3 read at the start.
    EXPECT_EQ(fresh.qualityLevel, 3);
    fresh.qualityLevel = 2;  // as after a start at medium
    fresh.SetHighQuality();
    // The step counts from the 2 set above and not from the high quality just chosen, so it ends
    // at 1. Counting from high would have given 2.
    fresh.DecreaseQuality();
    EXPECT_EQ(fresh.qualityLevel, 1);
    EXPECT_EQ(Pref(keys::QualityLevel), 1);
}

TEST_F(SettingsTest, AQualityOutsideTheLevelsLeavesTheEngineAsItWas) {
    prefs.SetInt(keys::QualityLevel, 9);
    // Level 2 differs from the 1 that the medium default would apply, so a fallback to the default
    // would show up here.
    world->app().SetQualityLevel(2);
    OpenSettings();
    EXPECT_EQ(world->app().qualityLevel(), 2);
    EXPECT_EQ(Pref(keys::QualityLevel), 9);
}

TEST_F(SettingsTest, SoundTogglesBackAndTheMasterVolumeFollows) {
    Settings& s = OpenSettings();
    // Pref falls back to 0, so a 1 shows that opening the settings wrote the key.
    ASSERT_EQ(Pref(keys::Sound), 1);
    EXPECT_EQ(s.soundImage->sprite, s.soundOnSprite);
    ASSERT_TRUE(Press("Settings", "SetSound"));
    EXPECT_EQ(Pref(keys::Sound, -1), 0);
    EXPECT_FLOAT_EQ(MasterVolume(*world), 0.0f);
    EXPECT_EQ(s.soundImage->sprite, s.soundOffSprite);
    s.SetSound();
    EXPECT_EQ(Pref(keys::Sound), 1);
    EXPECT_FLOAT_EQ(MasterVolume(*world), 1.0f);
    EXPECT_EQ(s.soundImage->sprite, s.soundOnSprite);
}

TEST_F(SettingsTest, TiltAndWheelAreNeverBothOn) {
    Settings& s = OpenSettings();
    struct Step {
        void (Settings::*op)();
        int controls;
        bool tilt, wheel;
    };
    // Tilt and wheel follow each other directly in both directions, so each setter has to clear
    // the other's flag itself. Buttons comes after tilt and has to leave both flags off.
    const Step steps[] = {{&Settings::SetTiltControl, 1, true, false},
                          {&Settings::SetSteeringnsControl, 2, false, true},
                          {&Settings::SetTiltControl, 1, true, false},
                          {&Settings::SetButtonsControl, 0, false, false},
                          {&Settings::SetSteeringnsControl, 2, false, true}};
    for (const Step& step : steps) {
        (s.*step.op)();
        EXPECT_EQ(Pref(keys::Controls), step.controls);
        EXPECT_EQ(KIV_Settings::useTiltSteering, step.tilt);
        EXPECT_EQ(KIV_Settings::useSteeringWheel, step.wheel);
        EXPECT_EQ(Shown(s.tiltTick), step.tilt);
        EXPECT_EQ(Shown(s.steeringHover), step.wheel);
        // Buttons has no flag of its own in the car package; it is the scheme in force when tilt
        // and wheel are both off.
        EXPECT_EQ(Shown(s.buttonsTick), !step.tilt && !step.wheel);
    }
    SteeringSwitches::Set(true, true);
    // Only the exclusion is required when both are asked for; which of the two wins is left open.
    EXPECT_FALSE(KIV_Settings::useTiltSteering && KIV_Settings::useSteeringWheel);
}

TEST_F(SettingsTest, AStoredSchemeOutsideTheThreeSelectsTheWheel) {
    prefs.SetInt(keys::Controls, 5);
    OpenSettings();
    // The stored 5 is replaced by 2, the wheel's own number, so the key is valid again after one
    // start.
    EXPECT_EQ(Pref(keys::Controls), 2);
    EXPECT_TRUE(KIV_Settings::useSteeringWheel);
    EXPECT_FALSE(KIV_Settings::useTiltSteering);
}

TEST_F(SettingsTest, DrivingOptionsAreStoredShownAndHandedToTheCarPackage) {
    Settings& s = OpenSettings();
    EXPECT_EQ(s.autoAccelerateText->text, "Off");
    EXPECT_EQ(s.ghostText->text, "On");
    EXPECT_EQ(s.tiltSensitivityText->text, "3");
    EXPECT_EQ(s.calibrateText->text, "Not calibrated");
    EXPECT_FALSE(KIV_Settings::tiltCalibrated);

    ASSERT_TRUE(Press("Settings", "SetAutoAccelerate"));
    ASSERT_TRUE(Press("Settings", "SetGhost"));
    EXPECT_EQ(Pref(keys::AutoAccelerate), 1);
    // The ghost is on by default, so the fallback is 1 here and a key that was never written would
    // fail the check.
    EXPECT_EQ(Pref(keys::Ghost, 1), 0);
    EXPECT_TRUE(KIV_Settings::autoAccelerate);
    EXPECT_EQ(s.autoAccelerateText->text, "On");
    EXPECT_EQ(s.ghostText->text, "Off");

    // The sensitivity steps stop at both ends and each step steers harder than the one below.
    float last = 0;
    // Starting at 3, the six presses give 4, 5 and then 5 four more times. The presses at the end
    // gain nothing, which is why an equal sensitivity is accepted.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(Press("Settings", "IncreaseTiltSensitivity"));
        EXPECT_GE(KIV_Settings::tiltSensitivity, last);
        last = KIV_Settings::tiltSensitivity;
    }
    EXPECT_EQ(Pref(keys::TiltSensitivity), 5);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Press("Settings", "DecreaseTiltSensitivity"));
    EXPECT_EQ(Pref(keys::TiltSensitivity), 1);
    EXPECT_EQ(s.tiltSensitivityText->text, "1");
    // Here last still holds the value of step 5, so step 1 must be strictly weaker.
    EXPECT_LT(KIV_Settings::tiltSensitivity, last);

    // Held tilted to the left, "Calibrate" makes that pose straight ahead.
    world->input().SetAcceleration({-0.42f, 0.1f, -0.9f});
    ASSERT_TRUE(Press("Settings", "CalibrateTilt"));
    // The centre is kept as an integer in thousandths of the sideways reading: -0.42 becomes -420,
    // and is divided back for the car package.
    EXPECT_EQ(Pref(keys::TiltCentre), -420);
    EXPECT_TRUE(KIV_Settings::tiltCalibrated);
    EXPECT_NEAR(KIV_Settings::tiltCalibratedCentre, -0.42f, 1e-6f);
    EXPECT_EQ(s.calibrateText->text, "Calibrated");

    // A new run reads everything back before the first race.
    KIV_Settings::autoAccelerate = KIV_Settings::tiltCalibrated = false;
    // The two flags were cleared by hand just above because statics survive the restart. Finding
    // them true again can then only come from the stored keys.
    Settings& fresh = (Restart(), OpenSettings());
    EXPECT_TRUE(KIV_Settings::autoAccelerate);
    EXPECT_TRUE(KIV_Settings::tiltCalibrated);
    EXPECT_EQ(fresh.ghostText->text, "Off");
    EXPECT_EQ(fresh.tiltSensitivityText->text, "1");
    ASSERT_TRUE(Press("Settings", "SetAutoAccelerate"));
    EXPECT_FALSE(KIV_Settings::autoAccelerate);
}

TEST_F(SettingsTest, StoredDrivingValuesOutOfRangeAreBroughtInside) {
    prefs.SetInt(keys::TiltSensitivity, 40);
    prefs.SetInt(keys::TiltCentre, 90000);
    // 40 is cut to the top step 5. The centre 90000 would be 90.0 in thousandths and is cut to
    // 2.0.
    Settings& s = OpenSettings();
    EXPECT_EQ(s.tiltSensitivityText->text, "5");
    EXPECT_FLOAT_EQ(KIV_Settings::tiltCalibratedCentre, 2.0f);
    // Changed behind the open panel, which still shows 5. The press starts from the stored value:
    // -3 is brought up to 1, and one step makes 2.
    prefs.SetInt(keys::TiltSensitivity, -3);
    ASSERT_TRUE(Press("Settings", "IncreaseTiltSensitivity"));
    EXPECT_EQ(Pref(keys::TiltSensitivity), 2);
}

}  // namespace
}  // namespace seabed::test
