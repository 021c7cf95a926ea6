// A battle asks the heap for nothing: on every shipped level, 600 frames of the autopilot's fight,
// 20 s in (saving, the balance and price texts, the bunker offers, the blasts and their sounds and
// all), allocate nothing. The engine's block pools learn a battle's peaks from the battles before
// it, so the first battle of the program may still take a block or two at a new peak: the levels
// are counted after one battle has been fought, as a player's second battle is. Counted with a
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

// The first level flown to its end or for two minutes, uncounted: the pools' first lesson.
void FlyOneBattle() {
    StartedLevel level(test::Shipped(), 1, 1);
    ASSERT_EQ(level.error(), "");
    AutoPilot pilot;
    SimSession session(*level.world(), *level.input(), pilot);
    for (int64_t f = 0; f < int64_t(120) * 60 && session.Frame(); ++f) {
    }
}
} // namespace

TEST(BattleAllocationTest, SixHundredFramesOfEveryShippedLevelsBattleAllocateNothing) {
    test::FreshSave save("skyraid-battle-allocations");
    const int32_t levels = CountLevels(test::Shipped());
    ASSERT_GT(levels, 0) << "the shipped content has levels";
    FlyOneBattle();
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
