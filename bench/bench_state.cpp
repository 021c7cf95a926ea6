// The balance text, written after every change of the cash balance and by the testing overlays.
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include "engine/platform/NumberText.h"
#include "game/state/VariablesExtensions.h"

namespace {
// One value of every row of the table, positive and negative.
const float kBalances[] = {0, 999.4f, 1500, 999999, 1234567, 2.5e9f, 3e15f, -1500, -2e6f, -3e9f, -5e12f};

void BM_Rounding(benchmark::State& state) {
    size_t i = 0;
    long long before = sky_bench::Allocations();
    for (auto _ : state) {
        std::string text = VariablesExtensions::Rounding(kBalances[i]);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % std::size(kBalances);
    }
    state.counters["allocs_per_text"] = benchmark::Counter(
        static_cast<double>(sky_bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Rounding);

void BM_FrameTimeText(benchmark::State& state) {
    float deltaTime = 0.016f;
    for (auto _ : state) {
        std::string text = engine::platform::FixedText(deltaTime * 1000.0f, 1);
        benchmark::DoNotOptimize(text);
        deltaTime += 1e-7f;
    }
}
BENCHMARK(BM_FrameTimeText);
} // namespace

BENCHMARK_MAIN();
