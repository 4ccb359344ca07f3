/*
 * Plays effects on one source and music on two that trade places. PlayMusic starts a theme
 * directly when no music is playing or there is no second source; otherwise it swaps the sources
 * and leaves the volume ramps to the Crossfade coroutine. Both take their target level from
 * `musicVolume_`, which Awake reads from the music source and SetMusicFx changes.
 */
#include "common/sound_manager.hpp"

#include <algorithm>
#include <cmath>

#include "common/scene_music.hpp"
#include "platform/game_object.hpp"
#include "platform/reflect.hpp"
#include "platform/world.hpp"

namespace seabed {

void SoundManager::Awake() {
    if (!instance)
        instance = this;
    else
        world().Destroy(&gameObject());
    world().DontDestroyOnLoad(&gameObject());
    if (bgAudioSource) musicVolume_ = bgAudioSource->volume;
}

void SoundManager::PlayOneShotClip(const AudioClipRef& clip) {
    if (soundsAudioSource) soundsAudioSource->PlayOneShot(clip);
}

void SoundManager::StopOneShotClip() {
    if (soundsAudioSource) soundsAudioSource->Stop();
}

void SoundManager::SetSoundFx(float volume) {
    if (soundsAudioSource) soundsAudioSource->volume = volume;
}

void SoundManager::SetMusicFx(float volume) {
    musicVolume_ = volume;
    if (bgAudioSource) bgAudioSource->volume = volume;
}

void SoundManager::PlayMusic(const std::string& name) {
    if (!bgAudioSource) return;
    const AudioClipRef theme{name};
    if (bgAudioSource->clip == theme && bgAudioSource->isPlaying()) return;
    if (!bgFadeAudioSource || !bgAudioSource->isPlaying()) {
        bgAudioSource->clip = theme;
        bgAudioSource->volume = musicVolume_;
        bgAudioSource->Play();
        return;
    }
    // A fade still running ends here: what it was fading out stops at once.
    if (fade_) {
        StopCoroutine(fade_);
        if (fadingOut_) fadingOut_->Stop();
    }
    // From here `bgAudioSource` is the incoming player and `bgFadeAudioSource` the outgoing one.
    // If a fade was cut short, the outgoing theme is the one that was still fading in, and it
    // fades from the volume it had reached.
    std::swap(bgAudioSource, bgFadeAudioSource);
    bgAudioSource->clip = theme;
    bgAudioSource->volume = 0.0f;
    bgAudioSource->Play();
    fade_ = StartCoroutine(Crossfade(bgFadeAudioSource, bgAudioSource));
}

Routine SoundManager::Crossfade(Ref<AudioSource> from, Ref<AudioSource> to) {
    fadingOut_ = from;
    const float start = from ? from->volume : 0.0f;
    // Keeps the division below away from zero when the fade time is 0 or less.
    const float seconds = std::max(musicFadeSeconds, 0.01f);
    for (float t = 0.0f; t < seconds;) {
        co_await NextFrame{};
        t += world().time().unscaledDeltaTime;
        // Equal power: the sum sounds as loud all the way through.
        const float k = std::min(t / seconds, 1.0f) * 1.5707964f;
        if (from) from->volume = start * std::cos(k);
        if (to) to->volume = musicVolume_ * std::sin(k);
    }
    if (from) from->Stop();
    fadingOut_ = {};
    fade_ = {};
}

void PlaySound(const AudioClipRef SoundManager::*clip) {
    if (SoundManager* s = SoundManager::instance.Get()) s->PlayOneShotClip(s->*clip);
}

void RegisterCommonTypes() {
    Register<SoundManager>("SoundManager");
    Register<SceneMusic>("SceneMusic");
}

}  // namespace seabed
