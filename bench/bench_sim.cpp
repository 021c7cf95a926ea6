// The shipped game, headless: the start-up to the first frame (content read, main scene built), the
// load of each level (layout spawned, front line registered), and the frame cost of each level in
// the middle of its battle with the autopilot flying, with heap allocations per frame. Levels come
// from the source tree's content folder; with none there the benchmarks say so and skip.
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/SimLevel.h"
#include "engine/content/Content.h"
#include "engine/platform/DataFolder.h"
#include "game/sim/Autopilot.h"
#include "game/sim/SimSession.h"
#include "game/sound/GameSounds.h"

namespace {

constexpr double kIntoTheBattle = 20; // game seconds flown before the frames are timed

const engine::Content& Shipped() {
    static engine::Content* content = [] {
        RegisterGameSounds();
        auto* c = new engine::Content;
        // A level built from content with errors would time something other than the game.
        if (!c->LoadDirectory(SKYRAID_CONTENT_DIR)) {
            std::fputs(c->ErrorReport().c_str(), stderr);
            std::fprintf(stderr, "bench_sim: the content in %s has errors\n", SKYRAID_CONTENT_DIR);
            std::exit(1);
        }
        return c;
    }();
    return *content;
}

// A save folder of the benchmark's own.
struct BenchSaveFolder {
    BenchSaveFolder() {
        std::string pattern = "/tmp/skyraid-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
        engine::platform::SetDataFolder(path);
    }
    ~BenchSaveFolder() {
        engine::platform::SetDataFolder({});
        std::error_code e;
        std::filesystem::remove_all(path, e);
    }
    std::filesystem::path path;
};

// From the content read (BM_ReadContentFolder times the reading) to the first frame of the main
// scene: every manager built, the save loaded, the map shown.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    BenchSaveFolder folder;
    if (!Shipped().FindScene(kSimScene)) {
        state.SkipWithError("the content has no main scene yet");
        return;
    }
    for (auto _ : state) {
        StartedLevel scene(Shipped(), 0, 1);
        benchmark::DoNotOptimize(scene.world());
    }
}

void BM_LevelLoad(benchmark::State& state, int32_t n) {
    BenchSaveFolder folder;
    for (auto _ : state) {
        StartedLevel level(Shipped(), n, 1);
        benchmark::DoNotOptimize(level.world());
    }
}

void BM_LevelMidBattle(benchmark::State& state, int32_t n) {
    BenchSaveFolder folder;
    StartedLevel level(Shipped(), n, 1);
    AutoPilot pilot;
    SimSession session(*level.world(), *level.input(), pilot);
    while (session.Outcome().frames < static_cast<int64_t>(kIntoTheBattle * 60) && session.Frame()) {
    }
    long long before = sky_bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        session.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(sky_bench::Allocations() - before) / static_cast<double>(frames);
    SimOutcome o = session.Outcome();
    state.counters["targets_left"] = o.targetsRegistered - o.targetsDestroyed;
}

int64_t TimedFrames() {
    const char* frames = std::getenv("SKYRAID_BENCH_FRAMES");
    long n = frames ? std::strtol(frames, nullptr, 10) : 0;
    return n > 0 ? n : 600;
}

void NoLevels(benchmark::State& state) {
    state.SkipWithError("the content has no levels yet");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_StartUpToFirstFrame", BM_StartUpToFirstFrame)
        ->Unit(benchmark::kMillisecond);
    int32_t levels = CountLevels(Shipped());
    if (levels <= 0) benchmark::RegisterBenchmark("BM_LevelMidBattle", NoLevels);
    for (int32_t n = 1; n <= levels; ++n) {
        std::string suffix = "/level:" + std::to_string(n);
        benchmark::RegisterBenchmark(("BM_LevelLoad" + suffix).c_str(), BM_LevelLoad, n)
            ->Unit(benchmark::kMillisecond);
        // SKYRAID_BENCH_FRAMES sets how many frames are timed (600 by default; more for a profiler).
        benchmark::RegisterBenchmark(("BM_LevelMidBattle" + suffix).c_str(), BM_LevelMidBattle, n)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(TimedFrames());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
