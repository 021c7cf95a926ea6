// Per-frame cost of the engine core: dispatching updates and resuming timed routines.
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
struct Ticker : Component {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

struct Looper : Component {
    int wakes = 0;
    Routine Loop() {
        for (;;) {
            // The wait comes first, so a wake is counted only on a resume. The loop never ends, so
            // one coroutine serves the whole run and each frame costs one resume and one new
            // suspension.
            co_await NextFrame();
            ++wakes;
        }
    }
};

struct Blinker : Component {
    int runs = 0;
    Routine Once() {
        co_await NextFrame();
        ++runs;
    }
};

// Call it straight after the timed loop, with `before` read just ahead of that loop, or setup
// allocations enter the average. 500 allocations over 250 iterations report 2; a fraction means
// that only some frames allocate.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(sky_bench::Allocations() - before) / static_cast<double>(state.iterations()));
}

void BM_UpdateDispatch(benchmark::State& state) {
    World world;
    for (int64_t i = 0; i < state.range(0); ++i) world.CreateObject("unit")->AddComponent<Ticker>();
    for (int i = 0; i < 3; ++i) world.RunFrame(1.0f / 60); // starts and first compaction
    long long before = sky_bench::Allocations();
    for (auto _ : state) world.RunFrame(1.0f / 60);
    ReportAllocations(state, before);
    // An item is one component update: 10 frames of 1000 objects count as 10000 items, which lets
    // runs of different sizes be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    World world;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* l = world.CreateObject("r")->AddComponent<Looper>();
        l->StartRoutine(l->Loop());
    }
    for (int i = 0; i < 3; ++i) world.RunFrame(1.0f / 60);
    // Read after the warm-up frames, so creating the objects and first entering the routines stay
    // out of the count.
    long long before = sky_bench::Allocations();
    for (auto _ : state) world.RunFrame(1.0f / 60);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting 10 000 routines and running each to its end in the next frame, over and over: the frame
// pool recycles coroutine frames, so steady state allocates nothing.
void BM_RoutineStartAndFinish(benchmark::State& state) {
    World world;
    // The plain pointers stay usable because nothing in this benchmark destroys an object.
    std::vector<Blinker*> owners;
    for (int64_t i = 0; i < state.range(0); ++i)
        owners.push_back(world.CreateObject("b")->AddComponent<Blinker>());
    auto cycle = [&] {
        for (Blinker* b : owners) b->StartRoutine(b->Once());
        // This has to follow the starts: the frame carries each routine past its single wait to
        // its end, so none is left to pile up in the next cycle.
        world.RunFrame(1.0f / 60);
    };
    // Warm-up runs the same cycle as the timed loop, so the pool has already met the full load
    // when counting begins.
    for (int i = 0; i < 3; ++i) cycle();
    long long before = sky_bench::Allocations();
    for (auto _ : state) cycle();
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineStartAndFinish)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
