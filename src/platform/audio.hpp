#pragma once
// Sound as the game sees it: sources on objects that play named clips, one-shots that overlap
// on a source, and the master volume. The engine's mixer does the rest (a device in the
// windowed game, a null sink in headless runs).
#include <cstdint>
#include <string>

#include "platform/component.hpp"
#include "platform/types.hpp"

namespace seabed {

class AudioSource final : public Component {
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0;  // 0: plain stereo, 1: placed in the world
    float minDistance = 1;
    float maxDistance = 500;

    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v.field("clip", clip);
        v.field("volume", volume);
        v.field("pitch", pitch);
        v.field("loop", loop);
        v.field("playOnAwake", playOnAwake);
        v.field("mute", mute);
        v.field("spatialBlend", spatialBlend);
        v.field("minDistance", minDistance);
        v.field("maxDistance", maxDistance);
        v.prop("isPlaying", &AudioSource::isPlaying);
        v.op("Play", &AudioSource::Play);
        v.op("Stop", &AudioSource::Stop);
    }

private:
    // Every frame: binds a changed clip and sends what the mixer needs of the settings. The
    // rarer halves are apart so the frequent "nothing changed" pass stays short.
    void Sync();
    void BindClip();  // only while the audio service is there, as Sync checks
    void SendControls(bool heard);
    std::uint32_t source_ = 0;
    std::uint32_t generation_ = 0;
    std::string boundClip_;
    bool wasPlaying_ = false;  // playing when the object was deactivated
    // What of Sync's last send shapes a mixer nobody listens to: an unchanged source then sends
    // nothing.
    struct Sent {
        float pitch;
        bool loop;
        bool operator==(const Sent&) const = default;
    };
    Sent unheardSent_{};
    bool unheardSentValid_ = false;
};

// The overall sound switch: 0 silences everything, 1 is full volume.
void SetMasterVolume(World& world, float volume);
float MasterVolume(const World& world);

void RegisterAudioTypes();

}  // namespace seabed
