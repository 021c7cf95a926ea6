// Cost of the value animations and clip playback per frame, and proof that the tween pool stops
// allocating: the game starts punches, shakes and colour fades on every hit.
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60;

void ReportAllocations(benchmark::State& state, long long before, const char* name) {
    state.counters[name] = benchmark::Counter(static_cast<double>(sky_bench::Allocations() - before) /
                                              static_cast<double>(state.iterations()));
}

// Ten hits a frame while N other tweens are in flight: each hit completes what runs on its target,
// then punches it, shakes it and fades its image (30 starts a frame, as many finishing). Completing
// a target walks the running tweens, so the cost grows with N.
void BM_TweenHitsAmongMany(benchmark::State& state) {
    World world;
    tween::TweenSystem tweens(world);
    for (int64_t i = 0; i < state.range(0); ++i)
        tween::Move(world.CreateObject("popup")->transform(), vec3(1, 2, 3), 1e9f);
    std::vector<GameObject*> targets;
    std::vector<ui::Image*> images;
    for (int i = 0; i < 10; ++i) {
        targets.push_back(world.CreateObject("bunker"));
        images.push_back(targets.back()->AddComponent<ui::Image>());
    }
    int completions = 0;
    auto frame = [&] {
        for (size_t i = 0; i < targets.size(); ++i) {
            Transform& t = targets[i]->transform();
            tween::Complete(t);
            tween::PunchScale(t, vec3(0.05f), 0.1f, 1, 0).OnComplete([&completions] { ++completions; });
            tween::ShakePosition(t, 0.1f, 0.2f);
            tween::ColorTo(*images[i], Color::Red(), 0.1f);
        }
        world.RunFrame(kFrame);
    };
    for (int i = 0; i < 10; ++i) frame(); // the pool grows to its working size
    long long before = sky_bench::Allocations();
    for (auto _ : state) frame();
    ReportAllocations(state, before, "allocs_per_frame");
    state.SetItemsProcessed(state.iterations() * 30);
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_TweenHitsAmongMany)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Stepping N long-running moves: the per-frame cost of tweens in flight.
void BM_TweenStep(benchmark::State& state) {
    World world;
    tween::TweenSystem tweens(world);
    for (int64_t i = 0; i < state.range(0); ++i)
        tween::Move(world.CreateObject("popup")->transform(), vec3(1, 2, 3), 1e9f);
    world.RunFrame(kFrame);
    long long before = sky_bench::Allocations();
    for (auto _ : state) world.RunFrame(kFrame);
    ReportAllocations(state, before, "allocs_per_frame");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// N looping clips with a position, a scale and a colour track each.
void BM_ClipPlayback(benchmark::State& state) {
    World world;
    AnimationSystem animations(world);
    AnimationClip clip;
    clip.length = 1;
    clip.wrapMode = WrapMode::Loop;
    clip.tracks = {{"", AnimProperty::LocalPosition, {{0, vec4(0)}, {0.5f, vec4(1)}, {1, vec4(0)}}},
                   {"", AnimProperty::LocalScale, {{0, vec4(1)}, {1, vec4(2)}}},
                   {"", AnimProperty::Color, {{0, vec4(1)}, {1, vec4(0)}}}};
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject* o = world.CreateObject("arrow");
        o->AddComponent<ui::Image>();
        auto* a = o->AddComponent<Animation>();
        a->clip = &clip;
        a->Play();
    }
    world.RunFrame(kFrame);
    long long before = sky_bench::Allocations();
    for (auto _ : state) world.RunFrame(kFrame);
    ReportAllocations(state, before, "allocs_per_frame");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClipPlayback)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
