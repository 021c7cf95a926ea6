// What sound costs: mixing one device buffer with many voices, and making the sounds at start-up.
#include <benchmark/benchmark.h>

#include "engine/audio/Mixer.h"
#include "game/sound/GameSounds.h"

using namespace engine;

// One SDL buffer (512 frames, about 12 ms) with `voices` sounds playing; every voice is restarted
// when it ends so the count holds.
static void BM_MixBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer(voices);
    auto clip = SynthesiseExplosionBig();
    std::vector<float> out(512);
    for (auto _ : state) {
        while (mixer.PlayingCount() < voices) mixer.Play(*clip, 0.5f);
        mixer.Mix(out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["buffer_ms"] = 512.0 * 1000 / kAudioSampleRate;
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

static void BM_SynthesiseGameSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SynthesiseGameSounds());
}
BENCHMARK(BM_SynthesiseGameSounds)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
