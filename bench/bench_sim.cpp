// The shipped game: what a player waits from launching the program to its first frame on screen
// (the `skyraid` process itself, started and timed to its exit after one frame drawn), then,
// headless, the main scene built from content already read, the load of each level (layout spawned, front
// line registered), and the frame cost of each level in the middle of its battle with the autopilot flying,
// with heap allocations per frame and the mean and percentiles of its single frames (frame_us,
// frame_p50_us, frame_p95_us, frame_p99_us). Levels come from the source tree's content folder; with none
// there the benchmarks say so and skip.
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SimLevel.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/ShippedGame.h"
#include "engine/EngineTypes.h"
#include "engine/content/Content.h"
#include "engine/platform/DataFolder.h"
#include "game/GameTypes.h"
#include "game/sim/Autopilot.h"
#include "game/sim/SimSession.h"
#include "game/sound/GameSounds.h"

namespace {

constexpr double kIntoTheBattle = 20; // game seconds flown before the frames are timed

using sky_bench::BenchDataFolder;

const engine::Content& Shipped() {
    return sky_bench::ShippedContent();
}

extern "C" char** environ;

// The program as a player starts it: process start, content read, sounds synthesised, window and GL
// set up, the first frame drawn and shown: the timed window ends when the program says so on its
// output, right after the picture went to the screen. It then quits; the time to its exit
// (`exit_s`, the mean over the runs) is no wait of the player's. Needs a display (tools/bench.sh runs
// the benchmarks under Xvfb where there is none); skipped without one.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    BenchDataFolder folder;
    const std::string data = folder.path.string();
    std::vector<std::string> args = {SKYRAID_APP, "--content", SKYRAID_CONTENT_DIR, "--data-dir", data,
                                     "--frames",  "1",         "--no-vsync"};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double exitSeconds = 0;
    int runs = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("no pipe for the program's output");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // The line the program writes once its last frame asked for is on the screen.
        std::optional<std::chrono::steady_clock::time_point> shown;
        std::string text;
        char buffer[4096];
        for (ssize_t got; spawned && (got = read(out[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, size_t(got));
            if (!shown && text.find(" frames in ") != std::string::npos)
                shown = std::chrono::steady_clock::now();
        }
        close(out[0]);
        int status = 0;
        if (!spawned || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0 || !shown) {
            state.SkipWithError("skyraid did not draw its first frame (no display?)");
            break;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(*shown - start).count());
        exitSeconds += std::chrono::duration<double>(end - start).count();
        ++runs;
    }
    if (runs > 0) state.counters["exit_s"] = exitSeconds / runs;
}

// From the content in memory to the first frame of the main scene, headless: every manager built,
// the save loaded, the map shown.
void BM_MainSceneToFirstFrame(benchmark::State& state) {
    BenchDataFolder folder;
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
    BenchDataFolder folder;
    for (auto _ : state) {
        StartedLevel level(Shipped(), n, 1);
        benchmark::DoNotOptimize(level.world());
    }
}

void BM_LevelMidBattle(benchmark::State& state, int32_t n) {
    BenchDataFolder folder;
    StartedLevel level(Shipped(), n, 1);
    AutoPilot pilot;
    SimSession session(*level.world(), *level.input(), pilot);
    while (session.Outcome().frames < static_cast<int64_t>(kIntoTheBattle * 60) && session.Frame()) {
    }
    sky_bench::FrameTimes times(static_cast<size_t>(state.max_iterations));
    long long before = sky_bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        times.Begin();
        session.Frame();
        times.End();
        ++frames;
    }
    const long long allocations = sky_bench::Allocations() - before;
    times.Report(state);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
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
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_StartUpToFirstFrame", BM_StartUpToFirstFrame)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MainSceneToFirstFrame", BM_MainSceneToFirstFrame)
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
