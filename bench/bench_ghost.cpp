// What the ghost of the best run costs, to choose how it is flown: following a recorded pose track
// (what the game does) against the other way, the recorded stick replayed into a second, hidden copy
// of the level's battle, which costs a whole battle's frame every frame (BM_BattleFrame/ghost:none,
// the same level with no ghost, is that cost).
//
//   BM_GhostPose/rate:R          one frame's pose looked up in a track of R poses a second, recorded
//                                from the autopilot's win of level 8; its counters: how far the blended
//                                pose strays from where the airship really was (max_error, mean_error,
//                                world units; the hull is 8 long) and the file's size (file_bytes)
//   BM_BattleFrame/ghost:G       a frame of level 8 mid-battle, autopilot flying: with no ghost kept, and
//                                with the ghost of its last win kept and shown (frame_us, frame_p95_us)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/SimLevel.h"
#include "bench/support/FrameTimes.h"
#include "bench/support/ShippedGame.h"
#include "engine/EngineTypes.h"
#include "engine/content/Content.h"
#include "engine/platform/DataFolder.h"
#include "game/GameTypes.h"
#include "game/airship/PlayerController.h"
#include "game/ghost/GhostAirship.h"
#include "game/ghost/GhostTrack.h"
#include "game/sim/Autopilot.h"
#include "game/sim/SimSession.h"
#include "game/sound/GameSounds.h"
#include "game/state/GameManager.h"

namespace {

constexpr int32_t kLevel = 8;
constexpr double kIntoTheBattle = 20;

using sky_bench::BenchDataFolder;

const engine::Content& Shipped() {
    return sky_bench::ShippedContent();
}

// The autopilot's win of the level: where the airship was at every frame of play.
struct FlownRun {
    std::vector<double> times;
    std::vector<GhostPose> poses;
};

const FlownRun& Flown() {
    static FlownRun* run = [] {
        BenchDataFolder folder;
        auto* r = new FlownRun;
        StartedLevel level(Shipped(), kLevel, 1);
        AutoPilot pilot;
        SimSession session(*level.world(), *level.input(), pilot);
        double t = 0;
        while (session.Frame()) {
            GameManager* game = GameManager::instance.Get();
            PlayerController* ship = PlayerController::instance.Get();
            if (!game || !ship || !game->hasStarted || game->LevelOver()) continue;
            t += SimSession::kFrameTime;
            r->times.push_back(t);
            r->poses.push_back({ship->transform().position(), HeadingOf(ship->characterHolder->rotation())});
        }
        return r;
    }();
    return *run;
}

void BM_GhostPose(benchmark::State& state) {
    const FlownRun& run = Flown();
    GhostRecorder recorder(static_cast<double>(state.range(0)));
    recorder.Start(kLevel, 1, 0);
    for (size_t i = 0; i < run.times.size(); ++i) recorder.Take(run.times[i], run.poses[i]);
    const GhostTrack track = recorder.Finish(run.times.empty() ? 0 : run.times.back());
    double most = 0, sum = 0;
    for (size_t i = 0; i < run.times.size(); ++i) {
        const double d = glm::distance(track.PoseAt(run.times[i])->position, run.poses[i].position);
        most = std::max(most, d);
        sum += d;
    }
    size_t frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(track.PoseAt(run.times[frame]));
        if (++frame == run.times.size()) frame = 0;
    }
    state.counters["max_error"] = most;
    state.counters["mean_error"] = run.times.empty() ? 0 : sum / static_cast<double>(run.times.size());
    state.counters["file_bytes"] = static_cast<double>(track.ToJson().size());
    state.counters["poses"] = static_cast<double>(track.poses.size());
}

void BM_BattleFrame(benchmark::State& state) {
    const bool ghost = state.range(0) != 0;
    BenchDataFolder folder;
    if (ghost) {
        // The level's last win, kept as its ghost.
        StartedLevel won(Shipped(), kLevel, 1);
        AutoPilot pilot;
        SimSession session(*won.world(), *won.input(), pilot);
        session.Run(600);
        if (!std::filesystem::exists(folder.path / GhostFileName(kLevel, 1))) {
            state.SkipWithError("the autopilot's win left no ghost");
            return;
        }
    }
    StartedLevel level(Shipped(), kLevel, 1);
    AutoPilot pilot;
    SimSession session(*level.world(), *level.input(), pilot);
    while (session.Outcome().frames < static_cast<int64_t>(kIntoTheBattle * 60) && session.Frame()) {
    }
    GhostAirship* shown = GhostAirship::instance.Get();
    if (ghost && !(shown && shown->IsShown())) {
        state.SkipWithError("no ghost flies on the next try");
        return;
    }
    sky_bench::FrameTimes times(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        times.Begin();
        session.Frame();
        times.End();
    }
    times.Report(state);
}

} // namespace

int main(int argc, char** argv) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_GhostPose", BM_GhostPose)
        ->ArgName("rate")
        ->Arg(2)
        ->Arg(5)
        ->Arg(10)
        ->Arg(60)
        ->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("BM_BattleFrame", BM_BattleFrame)
        ->ArgName("ghost")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(600)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
