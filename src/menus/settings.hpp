#pragma once
// The settings panel: graphics quality in three levels, sound on or off, and the steering
// scheme. Every choice is stored at once and applied to the engine or the car package.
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
        v.op("SetLowQuality", &Settings::SetLowQuality);
        v.op("SetMediumQuality", &Settings::SetMediumQuality);
        v.op("SetHighQuality", &Settings::SetHighQuality);
        v.op("DecreaseQuality", &Settings::DecreaseQuality);
        v.op("IncreaseQuality", &Settings::IncreaseQuality);
        v.op("SetSound", &Settings::SetSound);
        v.op("SetButtonsControl", &Settings::SetButtonsControl);
        v.op("SetTiltControl", &Settings::SetTiltControl);
        v.op("SetSteeringnsControl", &Settings::SetSteeringnsControl);
        v.op("Back", &Settings::Back);
    }

private:
    void ApplyQuality(int level);  // 1 low, 2 medium, 3 high
    void ApplyScheme(int scheme);  // 0 buttons, 1 tilt, 2 wheel
    void ShowSoundIcon(int sound);
};

}  // namespace seabed
