#include "engine/sound/audio_service.hpp"
#include "platform/audio.hpp"
#include "platform/game_object.hpp"
#include "platform/reflect.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {
AudioService* Service(const World& w) { return w.Service<AudioService>(); }
}  // namespace

void AudioSource::Awake() {
    AudioService* s = Service(world());
    if (!s) return;
    const SourceId id = s->mixer.CreateSource();
    source_ = id.index;
    generation_ = id.generation;
    unheardSentValid_ = false;
    Sync();
    if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
    if (wasPlaying_) Play();
    wasPlaying_ = false;
}

void AudioSource::OnDisable() {
    // An inactive object is silent; a looping sound picks up again when it comes back.
    wasPlaying_ = loop && isPlaying();
    if (AudioService* s = Service(world())) s->mixer.Stop({source_, generation_});
}

void AudioSource::OnDestroy() {
    if (AudioService* s = Service(world())) s->mixer.DestroySource({source_, generation_});
    generation_ = 0;
}

void AudioSource::Sync() {
    AudioService* s = Service(world());
    if (!s || !generation_) return;
    if (boundClip_ != clip.name) BindClip();
    const bool heard = s->mixer.Listened();
    if (!heard) {
        // Unheard, only the pace and looping shape playback: a source whose pitch and looping
        // did not change sends nothing. Its loudness and where it stands are never read (a
        // fading engine note changes its volume every frame), and a mixer that is listened to
        // is sent everything every frame.
        const Sent now{pitch, loop};
        if (unheardSentValid_ && now == unheardSent_) return;
        unheardSent_ = now;
        unheardSentValid_ = true;
    }
    SendControls(heard);
}

void AudioSource::BindClip() {
    AudioService& s = *Service(world());
    boundClip_ = clip.name;
    s.mixer.SetClip({source_, generation_}, clip.Empty() ? nullptr : s.clips.Find(clip.name));
}

void AudioSource::SendControls(bool heard) {
    AudioService& s = *Service(world());
    SourceControls controls;
    controls.volume = mute ? 0.0f : volume;
    controls.pitch = pitch;
    controls.loop = loop;
    controls.spatialBlend = spatialBlend;
    if (spatialBlend > 0) {
        controls.minDistance = minDistance;
        controls.maxDistance = maxDistance;
        if (heard) controls.position = transform().position();
    }
    s.mixer.SetControls({source_, generation_}, controls);
}

void AudioSource::LateUpdate() { Sync(); }

void AudioSource::Play() {
    Sync();
    if (AudioService* s = Service(world())) s->mixer.Play({source_, generation_});
}

void AudioSource::Stop() {
    if (AudioService* s = Service(world())) s->mixer.Stop({source_, generation_});
}

bool AudioSource::isPlaying() const {
    const AudioService* s = Service(world());
    if (!s) return false;
    const SourceId id{source_, generation_};
    return s->mixer.IsPlaying(id) || s->mixer.OneShotsPlaying(id) > 0;
}

float AudioSource::time() const {
    const AudioService* s = Service(world());
    return s ? s->mixer.Time({source_, generation_}) : 0.0f;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    AudioService* s = Service(world());
    if (!s || oneShot.Empty()) return;
    Sync();
    if (auto c = s->clips.Find(oneShot.name))
        s->mixer.PlayOneShot({source_, generation_}, c, volumeScale);
}

void SetMasterVolume(World& world, float volume) {
    if (AudioService* s = Service(world)) s->mixer.SetMasterVolume(volume);
    world.app().masterVolume = volume;
}

float MasterVolume(const World& world) { return world.app().masterVolume; }

void RegisterAudioTypes() { Register<AudioSource>("AudioSource"); }

}  // namespace seabed
