// The mixer's cost in a full race: 8 cars with 5 looped 3D layers each (idle, low and high
// engine, nitro, tyres) and 8 one-shots over them, rendered in device-sized blocks.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/clip_library.hpp"
#include "engine/audio/mixer.hpp"

namespace {

using namespace seabed;

constexpr int kFrames = 1024;
constexpr int kCars = 8;

void BM_RenderRace(benchmark::State& state) {
    const ClipLibrary clips = ClipLibrary::BuiltIn();
    Mixer mixer;
    mixer.SetListener(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const char* layers[] = {"engineIdle", "engineLow", "engineHigh", "nitroLoop", "surfaceRoad"};
    std::vector<SourceId> shotSources;
    for (int car = 0; car < kCars; ++car) {
        const glm::vec3 position(car * 4.0f - 14.0f, 0.0f, 5.0f + car * 3.0f);
        for (int layer = 0; layer < 5; ++layer) {
            const SourceId id = mixer.CreateSource();
            mixer.SetClip(id, clips.Find(layers[layer]));
            mixer.SetLoop(id, true);
            mixer.SetVolume(id, 0.5f);
            mixer.SetPitch(id, 1.0f + 0.23f * car + 0.1f * layer);
            mixer.SetSpatial(id, {.blend = 1.0f, .position = position, .maxDistance = 100.0f});
            mixer.Play(id);
        }
        shotSources.push_back(mixer.CreateSource());
    }
    const auto shot = clips.Find("explosion");
    std::vector<float> out(2 * kFrames);
    int iteration = 0;
    for (auto _ : state) {
        // Keep 8 one-shots sounding: the clip lasts about 60 blocks.
        if (iteration++ % 50 == 0) {
            for (SourceId id : shotSources) {
                mixer.Stop(id);
                mixer.PlayOneShot(id, shot, 0.8f);
            }
        }
        mixer.Render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    // Seconds per output frame (shown with an SI prefix: "190n" is 190 ns).
    state.counters["frame_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderRace);

void BM_SynthesizeGameClips(benchmark::State& state) {
    for (auto _ : state) {
        auto clips = SynthesizeGameClips();
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_SynthesizeGameClips)->Unit(benchmark::kMillisecond);

}  // namespace
