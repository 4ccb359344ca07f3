#include "common/sound_manager.hpp"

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
    if (bgAudioSource) bgAudioSource->volume = volume;
}

void PlaySound(const AudioClipRef SoundManager::*clip) {
    if (SoundManager* s = SoundManager::instance.Get()) s->PlayOneShotClip(s->*clip);
}

void RegisterCommonTypes() { Register<SoundManager>("SoundManager"); }

}  // namespace seabed
