// Per-frame cost of the interface: layout, pointer hits and the draw list for a battle HUD with
// world-anchored health bars, in a scene that also holds many non-interface objects.
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A canvas with a health-bar panel of `bars` bars (frame, fill, label each) and a few buttons,
// beside `sceneObjects` plain objects of the 3D scene.
struct Hud {
    World world;
    input::InputSystem input{world};
    UiSystem ui{world};
    Hud(int64_t bars, int64_t sceneObjects) {
        input.EnableTouch();
        for (int64_t i = 0; i < sceneObjects; ++i) world.CreateObject("prop");
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = world.CreateObject("healthPanel", &canvas->transform());
        panel->AddComponent<RectTransform>()->sizeDelta = {720, 1280};
        for (int64_t i = 0; i < bars; ++i) {
            GameObject* bar = world.CreateObject("bar", &panel->transform());
            auto* rt = bar->AddComponent<RectTransform>();
            rt->anchoredPosition = {static_cast<float>(i % 7) * 90 - 300,
                                    static_cast<float>(i % 13) * 90 - 600};
            rt->sizeDelta = {80, 12};
            bar->AddComponent<Image>()->raycastTarget = false;
            GameObject* fill = world.CreateObject("fill", &bar->transform());
            fill->AddComponent<RectTransform>()->sizeDelta = {76, 8};
            Image* image = fill->AddComponent<Image>();
            image->fillMethod = FillMethod::Horizontal;
            image->raycastTarget = false;
            GameObject* label = world.CreateObject("label", &bar->transform());
            label->AddComponent<RectTransform>()->sizeDelta = {80, 20};
            label->AddComponent<Text>()->text = "1250";
        }
        for (int i = 0; i < 6; ++i) {
            GameObject* button = world.CreateObject("button", &canvas->transform());
            button->AddComponent<RectTransform>()->anchoredPosition = {static_cast<float>(i) * 110 - 275,
                                                                       -560};
            button->AddComponent<Image>();
            button->AddComponent<Button>();
        }
        for (int i = 0; i < 3; ++i) world.RunFrame(1.0f / 60);
    }
};

void Report(benchmark::State& state, long long before) {
    state.counters["allocs_per_iteration"] = benchmark::Counter(
        static_cast<double>(sky_bench::Allocations() - before) / static_cast<double>(state.iterations()));
}

// A whole frame with one finger held on the screen: two layouts, pointer dispatch, the draw list.
void BM_HudFrame(benchmark::State& state) {
    Hud hud(state.range(0), state.range(1));
    hud.input.TouchDown(1, {360, 300});
    long long before = sky_bench::Allocations();
    for (auto _ : state) hud.world.RunFrame(1.0f / 60);
    Report(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HudFrame)
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({200, 10000})
    ->Args({1000, 0})
    ->Unit(benchmark::kMicrosecond);

// A battle's HUD from frame to frame: a few bars move, one is shown or hidden, and one is made
// while an old one goes, so the standing layout sees its trees change shape every frame. The
// allocation count includes the bar made each frame.
void BM_HudFrameChanging(benchmark::State& state) {
    Hud hud(state.range(0), 0);
    GameObject* panel = hud.world.Find("Canvas/healthPanel");
    std::vector<GameObject*> made;
    int64_t frame = 0;
    long long before = sky_bench::Allocations();
    for (auto _ : state) {
        const auto& bars = panel->transform().children();
        for (int i = 0; i < 8; ++i) {
            auto* rt = bars[static_cast<size_t>((frame * 8 + i) % static_cast<int64_t>(bars.size()))]
                           ->gameObject()
                           .GetComponent<RectTransform>();
            if (rt) rt->anchoredPosition.x += 1;
        }
        GameObject& toggled =
            bars[static_cast<size_t>(frame % static_cast<int64_t>(bars.size()))]->gameObject();
        toggled.SetActive(!toggled.activeSelf());
        GameObject* bar = hud.world.CreateObject("bar", &panel->transform());
        bar->AddComponent<RectTransform>()->sizeDelta = {80, 12};
        bar->AddComponent<Image>()->raycastTarget = false;
        bar->transform().SetAsFirstSibling();
        made.push_back(bar);
        if (made.size() > 20) {
            hud.world.Destroy(made.front());
            made.erase(made.begin());
        }
        hud.world.RunFrame(1.0f / 60);
        ++frame;
    }
    Report(state, before);
}
BENCHMARK(BM_HudFrameChanging)->Arg(200)->Unit(benchmark::kMicrosecond);

// "Is the finger over the interface?", as the airship's drag scheme asks it every frame.
void BM_PointerOverInterface(benchmark::State& state) {
    Hud hud(state.range(0), state.range(1));
    hud.input.TouchDown(1, {360, 300});
    hud.world.RunFrame(1.0f / 60);
    long long before = sky_bench::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(hud.ui.IsPointerOverGameObject());
    Report(state, before);
}
BENCHMARK(BM_PointerOverInterface)->Args({200, 0})->Args({200, 10000})->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
