/*
 * Steps a counter through a light pattern and keeps the siren muted or sounding to match
 * activeLight. Awake picks a first clip and starts it; afterwards each Update either darkens the
 * lights and returns, or advances the timer, unmutes the siren and applies the current step.
 */
#include "vehicle/police_lights.hpp"

#include "platform/world.hpp"
#include "vehicle/vehicle_math.hpp"

namespace seabed {

namespace {
void SetAll(const std::vector<Ref<Light>>& lights, bool on) {
    for (const auto& l : lights)
        if (l) l->SetEnabled(on);
}
}  // namespace

void PoliceLights::PickClip() {
    AudioSource* siren = policeAudioSource.Get();
    if (!siren || policeAudioClips.empty()) return;
    // Xorshift maps a nonzero state to another nonzero state, so the nonzero seed keeps the
    // sequence from sticking at zero.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    siren->clip = policeAudioClips[rng_ % policeAudioClips.size()];
}

void PoliceLights::Awake() {
    if (policeAudioClips.empty()) return;
    PickClip();
    if (AudioSource* siren = policeAudioSource.Get()) siren->Play();
}

void PoliceLights::Update() {
    AudioSource* siren = policeAudioSource.Get();
    if (!activeLight) {
        // The mute flag also records that switch-off was handled, so a new clip is picked once
        // rather than every idle frame.
        if (siren && !siren->mute) {
            PickClip();
            siren->mute = true;
        }
        SetAll(RedLights, false);
        SetAll(BlueLights, false);
        return;
    }
    timer = vmath::MoveTowards(timer, 0, world().time().deltaTime * time);
    if (timer == 0) {
        timer = 1;
        lightNum = lightNum >= 12 ? 1 : lightNum + 1;
    }
    if (siren) {
        siren->mute = false;
        if (!siren->isPlaying()) siren->Play();
    }
    switch (lightNum) {
        case 1:
        case 3:
            SetAll(RedLights, true);
            SetAll(BlueLights, false);
            break;
        case 5:
        case 7:
            SetAll(BlueLights, true);
            SetAll(RedLights, false);
            break;
        case 2:
        case 4:
        case 6:
        case 8:
            SetAll(RedLights, false);
            SetAll(BlueLights, false);
            break;
        default:
            break;  // 9 to 12: left dark
    }
}

}  // namespace seabed
