// What drawing a shipped level costs our code, 20 s into the autopilot's battle: filling the frame's
// draw list from the scene (camera, every mesh renderer and model, particles, the interface), and
// that plus handing it to GL (the renderer's uploads and draw calls, without waiting for the GPU).
// Reports the draw calls, instances and triangles of the frame. The submission needs GL (offscreen
// EGL unless SDL_VIDEODRIVER says otherwise) and is skipped without it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchGl.h"
#include "app/SimLevel.h"
#include "engine/EngineTypes.h"
#include "engine/content/Content.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/window/Window.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneDraw.h"
#include "game/GameTypes.h"
#include "game/sim/Autopilot.h"
#include "game/sim/SimSession.h"
#include "game/sound/GameSounds.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr double kIntoTheBattle = 20;

const engine::Content& Shipped() {
    static engine::Content* content = [] {
        RegisterGameSounds();
        auto* c = new engine::Content;
        std::string error;
        if (!c->LoadDirectory(SKYRAID_CONTENT_DIR) ||
            !engine::render::ModelLibrary::Shared().LoadFolder(
                std::filesystem::path(SKYRAID_CONTENT_DIR) / "models", error)) {
            std::fputs(c->ErrorReport().c_str(), stderr);
            std::fputs(error.c_str(), stderr);
            std::exit(1);
        }
        return c;
    }();
    return *content;
}

struct Battle {
    explicit Battle(int32_t n) : level(Shipped(), n, 1), session(*level.world(), *level.input(), pilot) {
        while (session.Outcome().frames < static_cast<int64_t>(kIntoTheBattle * 60) && session.Frame()) {
        }
    }
    void Fill(engine::render::DrawList& list) {
        engine::runtime::Runtime& runtime = *level.runtime();
        engine::runtime::FillDrawList(runtime.world(), &runtime.ui().drawList(), kWidth, kHeight, list);
    }
    StartedLevel level;
    AutoPilot pilot;
    SimSession session;
};

std::string SaveFolder() {
    static std::string path = [] {
        std::string pattern = "/tmp/skyraid-bench-XXXXXX";
        if (mkdtemp(pattern.data())) engine::platform::SetDataFolder(pattern);
        return pattern;
    }();
    return path;
}

void BM_FillDrawList(benchmark::State& state, int32_t n) {
    SaveFolder();
    Battle battle(n);
    engine::render::DrawList list;
    for (auto _ : state) {
        battle.Fill(list);
        benchmark::DoNotOptimize(list.meshes.data());
    }
    std::size_t instances = 0;
    for (const auto& m : list.meshes) instances += m.size();
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["particles"] = static_cast<double>(list.particles.size());
}

void BM_FillAndSubmit(benchmark::State& state, int32_t n) {
    SaveFolder();
    std::unique_ptr<engine::platform::Window> window;
    engine::render::Renderer renderer;
    if (!OpenBenchGl(state, engine::platform::OffscreenWindow(kWidth, kHeight), window, renderer)) return;
    Battle battle(n);
    engine::render::DrawList list;
    for (auto _ : state) {
        battle.Fill(list);
        list.width = kWidth;
        list.height = kHeight;
        renderer.Draw(list);
    }
    const engine::render::FrameStats& s = renderer.Stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = s.triangles;
    state.counters["particles"] = s.particles;
}

} // namespace

int main(int argc, char** argv) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    benchmark::Initialize(&argc, argv);
    // The densest layout and the busiest fight.
    for (int32_t n : {12, 8}) {
        std::string suffix = "/level:" + std::to_string(n);
        benchmark::RegisterBenchmark(("BM_FillDrawList" + suffix).c_str(), BM_FillDrawList, n)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_FillAndSubmit" + suffix).c_str(), BM_FillAndSubmit, n)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
