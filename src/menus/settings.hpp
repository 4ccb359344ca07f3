#pragma once
// The settings panel: graphics quality in three levels, sound on or off, the steering scheme,
// and the driving options (auto gas, tilt calibration and sensitivity, the ghost of the best
// run). Every choice is stored at once and applied to the engine or the car package.
#include <string>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace seabed {

class Settings final : public Component {
public:
    Ref<GameObject> lowQualityImage, mediumQualityImage, highQualityImage;
    Ref<GameObject> buttonsHover, buttonsTick, tiltHover, tiltTick, steeringHover, steeringTick;
    std::string soundOnSprite = "sound", soundOffSprite = "cross";
    Ref<Image> soundImage;
    int qualityLevel = 2;
    // Captions that show the driving options' state ("On"/"Off", the sensitivity step, whether
    // a straight-ahead pose is calibrated).
    Ref<Text> autoAccelerateText, ghostText, tiltSensitivityText, calibrateText;

    void Start() override;

    void SetLowQuality();
    void SetMediumQuality();
    void SetHighQuality();
    void DecreaseQuality();
    void IncreaseQuality();
    void SetSound();
    void SetButtonsControl();
    void SetTiltControl();
    void SetSteeringnsControl();
    void SetAutoAccelerate();  // toggles
    void SetGhost();           // toggles
    void DecreaseTiltSensitivity();
    void IncreaseTiltSensitivity();
    // However the phone is held right now becomes straight ahead for tilt steering.
    void CalibrateTilt();
    void Back();

    template <class V>
    void Reflect(V& v) {
        v.field("lowQualityImage", lowQualityImage);
        v.field("mediumQualityImage", mediumQualityImage);
        v.field("highQualityImage", highQualityImage);
        v.field("buttonsHover", buttonsHover);
        v.field("buttonsTick", buttonsTick);
        v.field("tiltHover", tiltHover);
        v.field("tiltTick", tiltTick);
        v.field("steeringHover", steeringHover);
        v.field("steeringTick", steeringTick);
        v.field("soundOnSprite", soundOnSprite);
        v.field("soundOffSprite", soundOffSprite);
        v.field("soundImage", soundImage);
        v.field("qualityLevel", qualityLevel);
        v.field("autoAccelerateText", autoAccelerateText);
        v.field("ghostText", ghostText);
        v.field("tiltSensitivityText", tiltSensitivityText);
        v.field("calibrateText", calibrateText);
        v.op("SetLowQuality", &Settings::SetLowQuality);
        v.op("SetMediumQuality", &Settings::SetMediumQuality);
        v.op("SetHighQuality", &Settings::SetHighQuality);
        v.op("DecreaseQuality", &Settings::DecreaseQuality);
        v.op("IncreaseQuality", &Settings::IncreaseQuality);
        v.op("SetSound", &Settings::SetSound);
        v.op("SetButtonsControl", &Settings::SetButtonsControl);
        v.op("SetTiltControl", &Settings::SetTiltControl);
        v.op("SetSteeringnsControl", &Settings::SetSteeringnsControl);
        v.op("SetAutoAccelerate", &Settings::SetAutoAccelerate);
        v.op("SetGhost", &Settings::SetGhost);
        v.op("DecreaseTiltSensitivity", &Settings::DecreaseTiltSensitivity);
        v.op("IncreaseTiltSensitivity", &Settings::IncreaseTiltSensitivity);
        v.op("CalibrateTilt", &Settings::CalibrateTilt);
        v.op("Back", &Settings::Back);
    }

private:
    void ApplyQuality(int level);  // 1 low, 2 medium, 3 high
    void ApplyScheme(int scheme);  // 0 buttons, 1 tilt, 2 wheel
    void ShowSoundIcon(int sound);
    void ShowDrivingOptions();
    void StepTiltSensitivity(int by);
};

}  // namespace seabed
