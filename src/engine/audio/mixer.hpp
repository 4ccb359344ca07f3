#pragma once
// The software mixer under every sound of the game: sources that play one clip each (looped or
// not) plus any number of overlapping one-shots, mixed to interleaved stereo floats.
//
// Thread safety: every public member takes the mixer's own mutex, so the audio device's
// callback may call Render while the game thread sets volumes and starts clips. Render does no
// heap allocation and never frees a clip: a finished voice keeps its clip until the game
// thread reuses or stops it.
#include <array>
#include <atomic>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/master_bus.hpp"
#include "engine/audio/music_stream.hpp"
#include "engine/audio/spatial_gain.hpp"
#include "engine/audio/voice_mix.hpp"

namespace seabed {

// A handle: a destroyed source's id stays dead even when its slot is reused.
struct SourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no source
    explicit operator bool() const { return generation != 0; }
    bool operator==(const SourceId&) const = default;
};

// What a game object's sound hands the mixer every frame, set under one lock.
struct SourceControls {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f;
    // Only a placed (spatialBlend > 0) source takes its distances and position.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    glm::vec3 position{0.0f};
};

class Mixer {
public:
    static constexpr int kDefaultRate = 44100;
    // One-shots playing at once across all sources; a further one replaces the oldest.
    static constexpr int kOneShotVoices = 64;
    static constexpr float kMaxPitch = 3.0f;

    explicit Mixer(int outputRate = kDefaultRate);

    int OutputRate() const { return outputRate_; }

    SourceId CreateSource();
    // Cuts everything the source plays. A stale or empty id is ignored.
    void DestroySource(SourceId id);
    bool IsAlive(SourceId id) const;

    // Calls on a stale id change nothing and read as defaults, like an empty reference.
    // Changing the clip stops the source.
    void SetClip(SourceId id, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> Clip(SourceId id) const;
    void SetVolume(SourceId id, float volume);  // clamped to 0..1
    float Volume(SourceId id) const;
    // Playback rate, clamped to 0..3. At 0 the source is silent and its time stands still.
    void SetPitch(SourceId id, float pitch);
    float Pitch(SourceId id) const;
    void SetLoop(SourceId id, bool loop);
    bool Loop(SourceId id) const;
    // Volume, pitch, loop and placement at once, clamped as the single setters clamp them.
    void SetControls(SourceId id, const SourceControls& controls);

    // Starts the clip from the source's time; a playing source restarts from the beginning.
    void Play(SourceId id);
    // Stops the clip, rewinds it, and cuts every one-shot still playing on the source.
    void Stop(SourceId id);
    // The source's own clip (not its one-shots) is playing.
    bool IsPlaying(SourceId id) const;
    float Time(SourceId id) const;  // seconds into the clip
    void SetTime(SourceId id, float seconds);

    // Plays `clip` once on the source, over whatever it already plays. The one-shot follows the
    // source's volume, pitch and position for as long as it sounds; Stop cuts it.
    void PlayOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    int OneShotsPlaying(SourceId id) const;

    void SetSpatial(SourceId id, const SpatialSettings& spatial);
    SpatialSettings Spatial(SourceId id) const;
    void SetSpatialBlend(SourceId id, float blend);  // 0: 2D, 1: 3D
    void SetPosition(SourceId id, glm::vec3 position);
    void SetDistances(SourceId id, float minDistance, float maxDistance);
    void SetRollOff(SourceId id, RollOff rollOff);

    // The listener's local +x is its right ear.
    void SetListener(glm::vec3 position, glm::quat rotation);
    void SetListener(const AudioListener& listener);

    void SetMasterVolume(float volume);  // clamped to 0..1
    float MasterVolume() const;
    // While paused every source holds its place and the output is silent.
    void SetPaused(bool paused);
    bool Paused() const;

    // Mixes `frames` frames of interleaved stereo at OutputRate(); the master limiter keeps every
    // sample under its ceiling (-1 dBFS).
    void Render(float* interleavedStereo, int frames);
    // Plays `frames` frames into nothing: every position and one-shot moves exactly as Render
    // would move it, at a fraction of the cost. No gain is worked out: the next Render starts
    // each source at the gain it has then.
    void Advance(int frames);

    // Whether anything will ever Render this mixer. The headless sink, which only advances it,
    // says no; a source then need not tell the mixer where it is every frame.
    void SetListened(bool listened) { listened_.store(listened, std::memory_order_relaxed); }
    bool Listened() const { return listened_.load(std::memory_order_relaxed); }

private:
    struct Source {
        std::uint32_t generation = 1;
        bool alive = false;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        double position = 0.0;
        SpatialSettings spatial;
        // The gain reached at the end of the last block, for the next block's ramp; not
        // valid when nothing sounded on the source since it started.
        StereoGain lastGain;
        bool gainSettled = false;
        GainRamp ramp;
        double step = 0.0;
        // Set while the clip is a score: the theme's own player, made on the game thread.
        std::unique_ptr<MusicStream> stream;
    };
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t source = 0;
        float volumeScale = 1.0f;
        double position = 0.0;
        std::uint64_t serial = 0;
        bool active = false;
    };

    Source* Find(SourceId id);
    const Source* Find(SourceId id) const;
    bool Sounding(std::uint32_t index) const;
    void CutOneShots(std::uint32_t index);
    void PrepareSource(Source& source);
    void MixStream(Source& source, float* out, int frames);
    // Render's work under the lock; with `out` null the voices only advance.
    void RunVoices(float* out, int frames);

    mutable std::mutex mutex_;
    int outputRate_;
    std::vector<Source> sources_;
    std::vector<std::uint32_t> freeSlots_;
    std::array<OneShot, kOneShotVoices> oneShots_{};
    std::uint64_t nextSerial_ = 1;
    AudioListener listener_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    std::atomic<bool> listened_{true};
    MasterLimiter limiter_;
    std::vector<float> streamScratch_;
};

}  // namespace seabed
