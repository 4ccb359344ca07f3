#pragma once
// PoliceLights: blinks red and blue lights in a fixed twelve-step pattern with a siren while
// active; switched by the driving controls.
#include <cstdint>
#include <vector>

#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/light.hpp"

namespace seabed {

class PoliceLights final : public Component {
public:
    bool activeLight = true;
    float time = 20;  // flash steps per second
    Ref<AudioSource> policeAudioSource;
    std::vector<AudioClipRef> policeAudioClips;
    std::vector<Ref<Light>> RedLights;
    std::vector<Ref<Light>> BlueLights;
    float timer = 0;
    int lightNum = 0;

    void Awake() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("activeLight", activeLight);
        v.field("time", time);
        v.field("policeAudioSource", policeAudioSource);
        v.field("policeAudioClips", policeAudioClips);
        v.field("RedLights", RedLights);
        v.field("BlueLights", BlueLights);
        v.field("timer", timer);
        v.field("lightNum", lightNum);
    }

private:
    void PickClip();
    std::uint32_t rng_ = 2463534242u;
};

}  // namespace seabed
