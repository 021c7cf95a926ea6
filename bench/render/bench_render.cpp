// What a frame of the renderer costs: building the interface stream on the CPU, and a
// whole demo battle frame at phone size through GL (offscreen EGL unless
// SDL_VIDEODRIVER says otherwise; skipped without GL).

#include "BenchGl.h"
#include "DemoScene.h"

#include "engine/platform/window/Window.h"
#include "engine/render/internal/GlyphAtlas.h"
#include "engine/render/internal/UiBatch.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace {

// A busy battle HUD: forty world-anchored health bars, rings and labels.
std::vector<engine::render::UiElement> BusyHud() {
    std::vector<engine::render::UiElement> ui;
    for (int i = 0; i < 40; ++i) {
        glm::vec2 at(20.0f + (i % 8) * 85.0f, 200.0f + (i / 8) * 120.0f);
        ui.push_back(engine::render::UiRect{at, {80, 12}, {0, 0, 0, 0.6f}, 6});
        engine::render::UiRect fill{at, {80, 12}, {0.4f, 0.9f, 0.3f, 1}, 6};
        fill.fillAmount = (i % 10) / 10.0f;
        ui.push_back(fill);
        ui.push_back(engine::render::UiRing{at + glm::vec2(40, 50), 24, 6, {1, 1, 1, 0.8f}, 0.7f});
        std::string label = "+";
        label += std::to_string(i * 25);
        ui.push_back(engine::render::UiText{at + glm::vec2(0, 20), label, 28});
    }
    return ui;
}

void BM_InterfaceStreamBuild(benchmark::State& state) {
    engine::render::FontSet fonts;
    std::string error;
    if (!fonts.LoadFolder(SKYRAID_CONTENT_DIR "/fonts", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::render::GlyphAtlas atlas(fonts);
    engine::render::UiBatch batch;
    auto ui = BusyHud();
    batch.Build(ui, fonts, atlas); // letters rasterised once, as in play
    for (auto _ : state) {
        batch.Build(ui, fonts, atlas);
        benchmark::DoNotOptimize(batch.Vertices().data());
    }
    state.counters["quads"] = batch.QuadCount();
}
BENCHMARK(BM_InterfaceStreamBuild);

void BM_DemoBattleFrame(benchmark::State& state) {
    std::unique_ptr<engine::platform::Window> window;
    engine::render::Renderer renderer;
    if (!OpenBenchGl(state, engine::platform::OffscreenWindow(720, 1280, static_cast<int>(state.range(0))),
                     window, renderer))
        return;
    engine::render::DrawList list;
    window->DrawableSize(list.width, list.height);
    double seconds = 0;
    for (auto _ : state) {
        demo::BuildFrame(list, renderer, seconds, 60.0f);
        renderer.Draw(list);
        glFinish(); // count the GPU's work, not just the queueing of it
        window->Swap();
        seconds += 1.0 / 60.0;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.DrawCalls();
}
BENCHMARK(BM_DemoBattleFrame)
    ->Arg(0)
    ->Arg(4)
    ->ArgName("samples")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
