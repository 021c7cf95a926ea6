// A crowd of units driving over fresh ground moves its ids from cell to cell: the list a crowded
// cell spills into goes back to the pool when the crowd leaves, so once the first crowd has stood
// somewhere, crowds anywhere ask the heap for nothing. Counted with a replaced global operator new.
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/internal/CellTable.h"

using namespace engine;

TEST(CellTableAllocationTest, ACrowdDrivingOverFreshGroundAllocatesNothingOnceWarm) {
    CellTable table;
    constexpr uint32_t kCrowd = 12; // past what a cell holds in place
    auto standIn = [&](int32_t x) {
        for (uint32_t id = 0; id < kCrowd; ++id) table.Insert(x, 0, id);
    };
    auto leave = [&](int32_t x) {
        for (uint32_t id = 0; id < kCrowd; ++id) table.Erase(x, 0, id);
    };
    standIn(0);
    leave(0);
    long long before = sky_bench::Allocations();
    for (int32_t x = 1; x < 200;
         ++x) { // a new cell every step: the table has reserved capacity for its cells
        standIn(x);
        ASSERT_EQ(table.At(x, 0).size(), kCrowd);
        leave(x);
        EXPECT_TRUE(table.At(x, 0).empty());
    }
    EXPECT_EQ(sky_bench::Allocations() - before, 0);

    // Clearing gives every crowd's list back too.
    standIn(500);
    table.Clear();
    before = sky_bench::Allocations();
    standIn(600);
    EXPECT_EQ(sky_bench::Allocations() - before, 0);
    EXPECT_EQ(table.At(600, 0).size(), kCrowd);
}
