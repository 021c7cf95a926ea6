// A battle asks the heap for nothing: on every shipped level, 600 frames of the autopilot's fight,
// 20 s in (saving, the balance and price texts, the bunker offers, the blasts and their sounds and
// all), allocate nothing. Level 1 comes first, as the first battle of the program: the block pools
// have learnt no battle's peaks yet, and what they keep free from the layout on must serve it. Counted with a
// replaced global operator new; the stacks of what does allocate are found with SKY_ALLOC_TRACE=1
// (bench/support/CountingAllocator.h).
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include "app/SimLevel.h"
#include "game/sim/Autopilot.h"
#include "game/sim/SimSession.h"

#include "tests/app/ShippedGame.h"

namespace {
constexpr int64_t kIntoTheBattle = int64_t(20) * 60; // frames flown before counting
constexpr int64_t kCounted = 600;
} // namespace

TEST(BattleAllocationTest, SixHundredFramesOfEveryShippedLevelsBattleAllocateNothing) {
    test::FreshSave save("skyraid-battle-allocations");
    const int32_t levels = CountLevels(test::Shipped());
    ASSERT_GT(levels, 0) << "the shipped content has levels";
    for (int32_t n = 1; n <= levels; ++n) {
        StartedLevel level(test::Shipped(), n, 1);
        ASSERT_EQ(level.error(), "") << "level " << n;
        AutoPilot pilot;
        SimSession session(*level.world(), *level.input(), pilot);
        while (session.Outcome().frames < kIntoTheBattle && session.Frame()) {
        }
        ASSERT_EQ(session.Outcome().frames, kIntoTheBattle) << "level " << n << " is still being fought";
        const long long before = sky_bench::Allocations();
        int64_t frames = 0;
        while (frames < kCounted && session.Frame()) ++frames;
        const long long allocations = sky_bench::Allocations() - before;
        EXPECT_EQ(frames, kCounted) << "level " << n << " ended within the counted frames";
        EXPECT_EQ(allocations, 0) << "level " << n << ": " << allocations << " allocations in " << frames
                                  << " frames";
    }
}
