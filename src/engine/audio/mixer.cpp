/*
 * Mixes sources and their one-shots into blocks of stereo. Calls from the game change source state
 * under one mutex, and Render or Advance later turns that state into sound or into movement alone.
 * Within a block the sources go first, because handling a source works out the gain ramp and step
 * that its one-shots read afterwards; the limiter then runs over the finished sum. The private
 * helpers expect the lock to be held already and must not take it again, since the mutex is not
 * recursive.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/log.hpp"

namespace seabed {
namespace {

using Guard = std::lock_guard<std::mutex>;

// NaN reads as the lower bound: a broken value silences rather than blasts.
float Clamp(float value, float low, float high) {
    if (!(value >= low)) return low;
    return std::min(value, high);
}

// Held or, for a length-only clip, only counted: either plays (the latter silently).
bool HasSamples(const AudioClip* clip) {
    return clip && clip->SampleCount() > 0 && clip->sampleRate > 0;
}

// A score needs no samples of its own. PlayOneShot asks HasSamples instead, so a clip that has
// only a score can be played by a source but not as a one-shot.
bool Playable(const AudioClip* clip) { return clip && (clip->score || HasSamples(clip)); }

// The frames the mixer asks a score for at a time.
constexpr int kStreamChunk = 1024;

}  // namespace

// outputRate_ is declared before limiter_, so the limiter is built with the corrected rate. The
// scratch buffer gets its full size here, which keeps Render free of allocation.
Mixer::Mixer(int outputRate)
    : outputRate_(outputRate > 0 ? outputRate : kDefaultRate),
      limiter_(outputRate_),
      streamScratch_(kStreamChunk, 0.0f) {
    if (outputRate <= 0) {
        log::Error("Audio output rate {} is invalid; using {}", outputRate, kDefaultRate);
    }
}

// Call with the mutex held, and drop the pointer before releasing it: CreateSource may grow the
// vector and move every source.
Mixer::Source* Mixer::Find(SourceId id) {
    if (!id || id.index >= sources_.size()) return nullptr;
    Source& source = sources_[id.index];
    return source.alive && source.generation == id.generation ? &source : nullptr;
}

// The cast only shares the lookup, which changes nothing.
const Mixer::Source* Mixer::Find(SourceId id) const { return const_cast<Mixer*>(this)->Find(id); }

SourceId Mixer::CreateSource() {
    Guard guard(mutex_);
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(sources_.size());
        sources_.emplace_back();
    }
    Source& source = sources_[index];
    // The generation outlives the reset, or old ids would match again. A new slot is handed out as
    // {0, 1}; DestroySource raises the slot to 2, so its next owner gets {0, 2} and the first id
    // no longer resolves.
    const std::uint32_t generation = source.generation;
    source = Source{};
    source.generation = generation;
    source.alive = true;
    return {index, generation};
}

void Mixer::DestroySource(SourceId id) {
    Guard guard(mutex_);
    Source* source = Find(id);
    if (!source) return;
    // One-shots remember only the slot index, so they have to end before the slot is freed;
    // otherwise they would play on under its next owner.
    CutOneShots(id.index);
    source->alive = false;
    source->clip.reset();
    source->stream.reset();
    source->playing = false;
    // Skip 0, which means "no source".
    source->generation = source->generation + 1 == 0 ? 1 : source->generation + 1;
    freeSlots_.push_back(id.index);
}

bool Mixer::IsAlive(SourceId id) const {
    Guard guard(mutex_);
    return Find(id) != nullptr;
}

void Mixer::SetClip(SourceId id, std::shared_ptr<const AudioClip> clip) {
    Guard guard(mutex_);
    Source* source = Find(id);
    // Setting the clip it already has leaves a playing source undisturbed, so the same clip can be
    // bound repeatedly.
    if (!source || source->clip == clip) return;
    if (clip && !Playable(clip.get())) {
        // The clip is still stored and Clip returns it; Play is what refuses it.
        log::Error("Sound clip \"{}\" has no samples; the source stays silent", clip->name);
    }
    // Made before the next statement moves `clip` away.
    source->stream =
        clip && clip->score ? std::make_unique<MusicStream>(clip->score, outputRate_) : nullptr;
    source->clip = std::move(clip);
    source->playing = false;
    source->position = 0.0;
}

std::shared_ptr<const AudioClip> Mixer::Clip(SourceId id) const {
    Guard guard(mutex_);
    const Source* source = Find(id);
    return source ? source->clip : nullptr;
}

void Mixer::SetVolume(SourceId id, float volume) {
    Guard guard(mutex_);
    if (Source* source = Find(id)) source->volume = Clamp(volume, 0.0f, 1.0f);
}

float Mixer::Volume(SourceId id) const {
    Guard guard(mutex_);
    const Source* source = Find(id);
    return source ? source->volume : 0.0f;
}

void Mixer::SetPitch(SourceId id, float pitch) {
    Guard guard(mutex_);
    if (Source* source = Find(id)) source->pitch = Clamp(pitch, 0.0f, kMaxPitch);
}

float Mixer::Pitch(SourceId id) const {
    Guard guard(mutex_);
    const Source* source = Find(id);
    return source ? source->pitch : 1.0f;
}

void Mixer::SetLoop(SourceId id, bool loop) {
    Guard guard(mutex_);
    if (Source* source = Find(id)) source->loop = loop;
}

void Mixer::SetControls(SourceId id, const SourceControls& c) {
    Guard guard(mutex_);
    Source* source = Find(id);
    if (!source) return;
    source->volume = Clamp(c.volume, 0.0f, 1.0f);
    source->pitch = Clamp(c.pitch, 0.0f, kMaxPitch);
    source->loop = c.loop;
    source->spatial.blend = Clamp(c.spatialBlend, 0.0f, 1.0f);
    // A NaN blend fails this test as well, in line with the 0 it was just clamped to. An unplaced
    // source keeps the distances and position it had.
    if (c.spatialBlend > 0) {
        source->spatial.minDistance = c.minDistance;
        source->spatial.maxDistance = c.maxDistance;
        source->spatial.position = c.position;
    }
}

bool Mixer::Loop(SourceId id) const {
    Guard guard(mutex_);
    const Source* source = Find(id);
    return source && source->loop;
}

void Mixer::Play(SourceId id) {
    Guard guard(mutex_);
    Source* source = Find(id);
    if (!source || !Playable(source->clip.get())) return;
    // Only a playing source is rewound. A stopped one keeps its position, so a SetTime made before
    // Play takes effect.
    if (source->playing) {
        source->position = 0.0;
        if (source->stream) source->stream->Seek(0.0);
    }
    // Asked before `playing` is set, as the answer would otherwise always be yes. If the source
    // was silent, its last gain is stale and the next block starts at the target. If a one-shot is
    // still sounding on it, the ramp must continue, or that one-shot would jump in level.
    if (!Sounding(id.index)) source->gainSettled = false;
    source->playing = true;
}

void Mixer::Stop(SourceId id) {
    Guard guard(mutex_);
    Source* source = Find(id);
    if (!source) return;
    source->playing = false;
    source->position = 0.0;
    if (source->stream) source->stream->Seek(0.0);
    CutOneShots(id.index);
}

bool Mixer::IsPlaying(SourceId id) const {
    Guard guard(mutex_);
    const Source* source = Find(id);
    return source && source->playing;
}

float Mixer::Time(SourceId id) const {
    Guard guard(mutex_);
    const Source* source = Find(id);
    if (!source || !Playable(source->clip.get())) return 0.0f;
    if (source->stream) return static_cast<float>(source->stream->Time());
    // The position counts the clip's own samples, not output frames, so the clip's rate turns it
    // into seconds.
    return static_cast<float>(source->position / source->clip->sampleRate);
}

void Mixer::SetTime(SourceId id, float seconds) {
    Guard guard(mutex_);
    Source* source = Find(id);
    if (!source || !Playable(source->clip.get())) return;
    if (source->stream) {
        // The upper bound turns an infinite time into a finite one, and NaN becomes 0.
        source->stream->Seek(Clamp(seconds, 0.0f, 1e9f));
        return;
    }
    // Keeps the position on an existing sample: for a clip of 44100 samples at 44100 Hz, a time of
    // 5 s lands on sample 44099.
    const double last = static_cast<double>(source->clip->SampleCount()) - 1.0;
    source->position = std::clamp(
        static_cast<double>(Clamp(seconds, 0.0f, 1e9f)) * source->clip->sampleRate, 0.0, last);
}

void Mixer::PlayOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    Guard guard(mutex_);
    Source* source = Find(id);
    if (!source || !HasSamples(clip.get())) return;
    // A free voice if there is one, else the one that has played longest.
    OneShot* voice = &oneShots_[0];
    // Serials grow with every one-shot started, so the smallest is the oldest. The search stops at
    // the first idle voice; with all of them busy it runs to the end and takes the oldest,
    // whichever source that belongs to.
    for (OneShot& candidate : oneShots_) {
        if (!candidate.active) {
            voice = &candidate;
            break;
        }
        if (candidate.serial < voice->serial) voice = &candidate;
    }
    // As in Play, this has to be asked before the voice is marked active.
    if (!Sounding(id.index)) source->gainSettled = false;
    voice->clip = std::move(clip);
    voice->source = id.index;
    // May exceed 1, so a one-shot can be up to four times as loud as the source's gain alone would
    // make it.
    voice->volumeScale = Clamp(volumeScale, 0.0f, 4.0f);
    voice->position = 0.0;
    voice->serial = nextSerial_++;
    voice->active = true;
}

int Mixer::OneShotsPlaying(SourceId id) const {
    Guard guard(mutex_);
    if (!Find(id)) return 0;
    int count = 0;
    // The active test matters: a finished voice still holds the index of the source it played on.
    for (const OneShot& voice : oneShots_) count += voice.active && voice.source == id.index;
    return count;
}

void Mixer::SetSpatial(SourceId id, const SpatialSettings& spatial) {
    Guard guard(mutex_);
    Source* source = Find(id);
    if (!source) return;
    source->spatial = spatial;
    source->spatial.blend = Clamp(spatial.blend, 0.0f, 1.0f);
}

SpatialSettings Mixer::Spatial(SourceId id) const {
    Guard guard(mutex_);
    const Source* source = Find(id);
    return source ? source->spatial : SpatialSettings{};
}

void Mixer::SetSpatialBlend(SourceId id, float blend) {
    Guard guard(mutex_);
    if (Source* source = Find(id)) source->spatial.blend = Clamp(blend, 0.0f, 1.0f);
}

void Mixer::SetPosition(SourceId id, glm::vec3 position) {
    Guard guard(mutex_);
    if (Source* source = Find(id)) source->spatial.position = position;
}

void Mixer::SetDistances(SourceId id, float minDistance, float maxDistance) {
    Guard guard(mutex_);
    if (Source* source = Find(id)) {
        source->spatial.minDistance = minDistance;
        source->spatial.maxDistance = maxDistance;
    }
}

void Mixer::SetRollOff(SourceId id, RollOff rollOff) {
    Guard guard(mutex_);
    if (Source* source = Find(id)) source->spatial.rollOff = rollOff;
}

void Mixer::SetListener(glm::vec3 position, glm::quat rotation) {
    // Turns the local right axis into world space; normalising makes up for a rotation that is not
    // quite unit length. The lock is left to the overload, since taking it here too would
    // deadlock.
    SetListener(AudioListener{position, glm::normalize(rotation * glm::vec3(1.0f, 0.0f, 0.0f))});
}

void Mixer::SetListener(const AudioListener& listener) {
    Guard guard(mutex_);
    listener_ = listener;
}

void Mixer::SetMasterVolume(float volume) {
    Guard guard(mutex_);
    masterVolume_ = Clamp(volume, 0.0f, 1.0f);
}

float Mixer::MasterVolume() const {
    Guard guard(mutex_);
    return masterVolume_;
}

void Mixer::SetPaused(bool paused) {
    Guard guard(mutex_);
    paused_ = paused;
}

bool Mixer::Paused() const {
    Guard guard(mutex_);
    return paused_;
}

// True while the source's own clip or any one-shot on it plays. The index is not checked, so it
// must come from an id that Find accepted.
bool Mixer::Sounding(std::uint32_t index) const {
    if (sources_[index].playing) return true;
    for (const OneShot& voice : oneShots_) {
        if (voice.active && voice.source == index) return true;
    }
    return false;
}

void Mixer::CutOneShots(std::uint32_t index) {
    for (OneShot& voice : oneShots_) {
        if (voice.source != index || !voice.active) continue;
        voice.active = false;
        voice.clip.reset();
    }
}

void Mixer::PrepareSource(Source& source) {
    const StereoGain spatial = SpatialGain(source.spatial, listener_);
    const float level = source.volume * masterVolume_;
    const StereoGain target{spatial.left * level, spatial.right * level};
    // The ramp starts where the last block ended, so a volume change from 1 to 0.5 slides over one
    // block instead of clicking. An unsettled source starts at its target, which makes the ramp
    // flat.
    const StereoGain start = source.gainSettled ? source.lastGain : target;
    source.ramp = {start.left, start.right, target.left, target.right};
    source.lastGain = target;
    source.gainSettled = true;
    // Seconds of clip time per output frame; each voice multiplies it by its clip's rate. A 22050
    // Hz clip at pitch 1 on a 44100 Hz output moves half a sample per frame.
    source.step = static_cast<double>(source.pitch) / outputRate_;
}

void Mixer::Render(float* out, int frames) {
    if (!out || frames <= 0) return;
    // Cleared before the pause check, so a paused mixer hands back silence, and because the voices
    // add to the buffer instead of overwriting it.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
    Guard guard(mutex_);
    if (paused_) return;
    RunVoices(out, frames);
    limiter_.Process(out, frames);
}

void Mixer::Advance(int frames) {
    if (frames <= 0) return;
    Guard guard(mutex_);
    // Without output there is nothing to limit, so the limiter's gain stays as the last Render
    // left it.
    if (!paused_) RunVoices(nullptr, frames);
}

void Mixer::RunVoices(float* out, int frames) {
    // One pass over the sources: each is prepared and then played on its own, and the voices
    // still add into the block in source order.
    for (Source& source : sources_) {
        if (!source.alive) continue;
        if (out) {
            PrepareSource(source);
        } else {
            // Only the pace matters to what is not heard; a ramp from a gain worked out long
            // ago would be wrong, so the next mixed block starts at its target.
            source.step = static_cast<double>(source.pitch) / outputRate_;
            source.gainSettled = false;
        }
        // Comes after the preparation above because a source whose own clip is stopped may still
        // carry one-shots, and these need its ramp and step.
        if (!source.playing || source.pitch <= 0.0f) continue;
        if (source.stream) {
            if (out)
                MixStream(source, out, frames);
            else
                source.stream->Skip(frames);
            continue;
        }
        const AudioClip& clip = *source.clip;
        VoiceCursor cursor{source.position, source.step * clip.sampleRate};
        const int count = clip.SampleCount();
        // A length-only clip has a count but no data, so even in a mixed block it only advances.
        const bool going = out && !clip.samples.empty()
                               ? MixVoice(clip.samples.data(), count, source.loop, cursor,
                                          source.ramp, out, frames)
                               : AdvanceVoice(count, source.loop, cursor, frames);
        // A clip that has run out is rewound, so the next Play starts it from the beginning.
        source.position = going ? cursor.position : 0.0;
        source.playing = going;
    }

    for (OneShot& voice : oneShots_) {
        if (!voice.active) continue;
        // The index stays valid: slots are never removed from the vector, and DestroySource cuts
        // the voices of the slot it frees.
        const Source& source = sources_[voice.source];
        // At pitch 0 the one-shots hold their place along with the source.
        if (source.pitch <= 0.0f) continue;
        const AudioClip& clip = *voice.clip;
        const float scale = voice.volumeScale;
        const GainRamp& r = source.ramp;
        // Both ends are scaled, so the one-shot follows the source's fade: a ramp from 1 to 0.5 at
        // scale 2 becomes 2 to 1.
        const GainRamp ramp{r.left0 * scale, r.right0 * scale, r.left1 * scale, r.right1 * scale};
        VoiceCursor cursor{voice.position, source.step * clip.sampleRate};
        // A finished one-shot keeps its clip: releasing it here could free memory on the
        // audio thread. The next PlayOneShot or Stop on the game thread lets it go.
        const int count = clip.SampleCount();
        // Looping is fixed to false, so a one-shot ends after one pass even on a looping source.
        voice.active = out && !clip.samples.empty()
                           ? MixVoice(clip.samples.data(), count, false, cursor, ramp, out, frames)
                           : AdvanceVoice(count, false, cursor, frames);
        voice.position = cursor.position;
    }
}

// A score plays at the output rate whatever the source's pitch (a theme does not speed up).
void Mixer::MixStream(Source& source, float* out, int frames) {
    const GainRamp& r = source.ramp;
    const float inv = 1.0f / static_cast<float>(frames);
    // Works in pieces no larger than the scratch buffer: a block of 2500 frames is rendered as
    // 1024, 1024 and 452.
    for (int done = 0; done < frames; done += kStreamChunk) {
        const int run = std::min(kStreamChunk, frames - done);
        source.stream->Render(streamScratch_.data(), run);
        for (int i = 0; i < run; ++i) {
            // Measured over the whole block, not the piece, so the ramp runs on across pieces
            // instead of starting again at each one.
            const float t = static_cast<float>(done + i) * inv;
            const float v = streamScratch_[i];
            // The stream gives one sample per frame; the same value goes to both sides, each with
            // its own gain.
            out[2 * (done + i)] += v * (r.left0 + (r.left1 - r.left0) * t);
            out[2 * (done + i) + 1] += v * (r.right0 + (r.right1 - r.right0) * t);
        }
    }
}

}  // namespace seabed
