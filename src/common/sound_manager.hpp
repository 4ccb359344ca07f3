#pragma once
// The game's one sound player. Lives for the whole run: the first one (in the boot scene)
// survives every scene load, and the copies later scenes bring remove themselves.
#include <string>

#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/routine.hpp"

namespace seabed {

class SoundManager final : public Component {
public:
    static inline Ref<SoundManager> instance;

    Ref<AudioSource> bgAudioSource;
    Ref<AudioSource> soundsAudioSource;
    // The second music player: a new theme fades in on it while the old one fades out on
    // `bgAudioSource`, then the two swap, so `bgAudioSource` is always the theme you hear.
    Ref<AudioSource> bgFadeAudioSource;
    float musicFadeSeconds = 2.0f;
    AudioClipRef buttonClickClip, coinPopClip, coinPickClip, nitroPickClip, explosionClip,
        purchaseClip, levelCompleteClip, coinsCounting, bipClip, beepClip;

    void Awake() override;

    // Plays once on the effects source; clips overlap freely.
    void PlayOneShotClip(const AudioClipRef& clip);
    // Stops the effects source, cutting every clip still playing on it.
    void StopOneShotClip();
    void SetSoundFx(float volume);
    void SetMusicFx(float volume);
    // Crossfades to the theme of that clip name (in real time, so a paused game still fades);
    // the theme already playing goes on undisturbed.
    void PlayMusic(const std::string& theme);

    template <class V>
    void Reflect(V& v) {
        v.field("bgAudioSource", bgAudioSource);
        v.field("soundsAudioSource", soundsAudioSource);
        v.field("bgFadeAudioSource", bgFadeAudioSource);
        v.field("musicFadeSeconds", musicFadeSeconds);
        v.field("buttonClickClip", buttonClickClip);
        v.field("coinPopClip", coinPopClip);
        v.field("coinPickClip", coinPickClip);
        v.field("nitroPickClip", nitroPickClip);
        v.field("explosionClip", explosionClip);
        v.field("purchaseClip", purchaseClip);
        v.field("levelCompleteClip", levelCompleteClip);
        v.field("coinsCounting", coinsCounting);
        v.field("bipClip", bipClip);
        v.field("beepClip", beepClip);
        v.op("StopOneShotClip", &SoundManager::StopOneShotClip);
        v.op("SetSoundFx", &SoundManager::SetSoundFx);
        v.op("SetMusicFx", &SoundManager::SetMusicFx);
        v.op("PlayMusic", &SoundManager::PlayMusic);
    }
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("instance", instance);
    }

private:
    Routine Crossfade(Ref<AudioSource> from, Ref<AudioSource> to);

    float musicVolume_ = 1.0f;  // the level a theme plays at once faded in
    RoutineHandle fade_;
    Ref<AudioSource> fadingOut_;
};

// Plays a clip through the sound manager when there is one (tests may run without).
void PlaySound(const AudioClipRef SoundManager::*clip);

void RegisterCommonTypes();

}  // namespace seabed
