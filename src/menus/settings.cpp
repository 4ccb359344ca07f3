/*
 * Turns saved preferences into panel marks and engine settings, and button presses into new saved
 * values. Start sends the stored quality and steering scheme through the same Apply helpers the
 * buttons use, so marks, preference and effect change together. The driving options go through the
 * preferences instead: a press writes its value first, and ShowDrivingOptions then redraws the
 * captions from what is stored.
 */
#include "menus/settings.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "menus/panels.hpp"
#include "platform/audio.hpp"
#include "platform/world.hpp"
#include "settings/driving_settings.hpp"
#include "settings/steering_switches.hpp"

namespace seabed {

using menus::Show;

void Settings::Start() {
    Preferences& prefs = world().prefs();
    qualityLevel = prefs.GetInt(keys::QualityLevel, keys::kDefaultQualityLevel);
    if (qualityLevel >= 1 && qualityLevel <= 3) ApplyQuality(qualityLevel);
    ShowSoundIcon(prefs.GetInt(keys::Sound));
    // A stored value other than 0 or 1 falls back to the wheel, and ApplyScheme writes that back:
    // a stored 7 becomes 2.
    const int scheme = prefs.GetInt(keys::Controls);
    ApplyScheme(scheme == 0 || scheme == 1 ? scheme : 2);
    driving::Apply(prefs);
    ShowDrivingOptions();
}

void Settings::ApplyQuality(int level) {
    Show(lowQualityImage, level == 1);
    Show(mediumQualityImage, level == 2);
    Show(highQualityImage, level == 3);
    world().prefs().SetInt(keys::QualityLevel, level);
    // Levels count from 1 here but from 0 in the engine, so high quality, 3, is passed as 2.
    world().app().SetQualityLevel(level - 1);
    PlaySound(&SoundManager::buttonClickClip);
}

void Settings::SetLowQuality() { ApplyQuality(1); }
void Settings::SetMediumQuality() { ApplyQuality(2); }
void Settings::SetHighQuality() { ApplyQuality(3); }

void Settings::DecreaseQuality() {
    // The steps stop at the ends instead of wrapping: at level 1, max(0, 1) gives 1 again.
    qualityLevel = std::max(qualityLevel - 1, 1);
    ApplyQuality(std::min(qualityLevel, 3));
}

void Settings::IncreaseQuality() {
    qualityLevel = std::min(qualityLevel + 1, 3);
    ApplyQuality(std::max(qualityLevel, 1));
}

void Settings::ShowSoundIcon(int sound) {
    if (Image* img = soundImage.Get()) img->sprite = sound != 0 ? soundOnSprite : soundOffSprite;
}

void Settings::SetSound() {
    Preferences& prefs = world().prefs();
    // Any stored value other than 0 counts as on, so the toggle always lands on 0 or 1.
    const int value = prefs.GetInt(keys::Sound) != 0 ? 0 : 1;
    prefs.SetInt(keys::Sound, value);
    // The stored switch doubles as the volume, 0.0 for off and 1.0 for on.
    SetMasterVolume(world(), static_cast<float>(value));
    ShowSoundIcon(value);
}

void Settings::ApplyScheme(int scheme) {
    Show(buttonsTick, scheme == 0);
    Show(buttonsHover, scheme == 0);
    Show(tiltTick, scheme == 1);
    Show(tiltHover, scheme == 1);
    Show(steeringTick, scheme == 2);
    Show(steeringHover, scheme == 2);
    // Buttons have no flag of their own: scheme 0 passes false for both tilt and wheel.
    SteeringSwitches::Set(scheme == 1, scheme == 2);
    world().prefs().SetInt(keys::Controls, scheme);
    PlaySound(&SoundManager::buttonClickClip);
}

void Settings::SetButtonsControl() { ApplyScheme(0); }
void Settings::SetTiltControl() { ApplyScheme(1); }
void Settings::SetSteeringnsControl() { ApplyScheme(2); }

namespace {
void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->text = value;
}
const char* OnOff(bool on) { return on ? "On" : "Off"; }
}  // namespace

void Settings::ShowDrivingOptions() {
    const Preferences& prefs = world().prefs();
    SetText(autoAccelerateText, OnOff(prefs.GetInt(keys::AutoAccelerate) != 0));
    // The default of 1 means the ghost is on until it is switched off; SetGhost must read with the
    // same default, or its first press would not match the caption.
    SetText(ghostText, OnOff(prefs.GetInt(keys::Ghost, 1) != 0));
    SetText(tiltSensitivityText, std::to_string(driving::TiltSensitivityStep(prefs)));
    // Tests for the key rather than its value, because 0 is a valid calibrated centre.
    SetText(calibrateText, prefs.HasKey(keys::TiltCentre) ? "Calibrated" : "Not calibrated");
}

void Settings::SetAutoAccelerate() {
    Preferences& prefs = world().prefs();
    prefs.SetInt(keys::AutoAccelerate, prefs.GetInt(keys::AutoAccelerate) != 0 ? 0 : 1);
    driving::Apply(prefs);
    ShowDrivingOptions();
    PlaySound(&SoundManager::buttonClickClip);
}

void Settings::SetGhost() {
    Preferences& prefs = world().prefs();
    prefs.SetInt(keys::Ghost, prefs.GetInt(keys::Ghost, 1) != 0 ? 0 : 1);
    ShowDrivingOptions();
    PlaySound(&SoundManager::buttonClickClip);
}

void Settings::StepTiltSensitivity(int by) {
    Preferences& prefs = world().prefs();
    // Steps from the value the driving code reports and stays within 1 and the maximum, so a
    // decrease at 1 stores 1 again.
    prefs.SetInt(keys::TiltSensitivity, std::clamp(driving::TiltSensitivityStep(prefs) + by, 1,
                                                   keys::kMaxTiltSensitivity));
    driving::Apply(prefs);
    ShowDrivingOptions();
    PlaySound(&SoundManager::buttonClickClip);
}

void Settings::DecreaseTiltSensitivity() { StepTiltSensitivity(-1); }
void Settings::IncreaseTiltSensitivity() { StepTiltSensitivity(+1); }

void Settings::CalibrateTilt() {
    Preferences& prefs = world().prefs();
    const float x = std::clamp(world().input().acceleration().x, -2.0f, 2.0f);
    // Preferences hold the centre as an integer in thousandths: a reading of 0.25 is stored as
    // 250, and the clamp above limits it to 2000 either way.
    prefs.SetInt(keys::TiltCentre, static_cast<int>(std::lround(x * 1000.0f)));
    driving::Apply(prefs);
    ShowDrivingOptions();
    PlaySound(&SoundManager::buttonClickClip);
}

void Settings::Back() { Show(Ref<GameObject>(&gameObject()), false); }

}  // namespace seabed
