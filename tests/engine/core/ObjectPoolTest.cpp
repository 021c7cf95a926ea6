// Recycled memory for objects, components and working lists: a new object may sit where a destroyed
// one was, and every handle to the destroyed one still reads as gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/SmallList.h"
#include "engine/core/World.h"
#include "engine/core/internal/ObjectPool.h"
#include "engine/core/internal/Scratch.h"

using namespace engine;

namespace {
struct Fuse : Component {
    int seconds = 3;
    int created = 0;
    RoutineHandle ticking;
    void OnCreate() override { ++created; }
    void OnStart() override { ticking = StartRoutine(Tick()); }
    Routine Tick() {
        for (;;) co_await NextFrame();
    }
};
} // namespace

TEST(ObjectPoolTest, ANewBombTakesTheDestroyedOnesMemoryAndOldHandlesStayGone) {
    World world;
    GameObject* first = world.CreateObject("bomb");
    first->SetTag("Bomb");
    Fuse* firstFuse = first->AddComponent<Fuse>();
    firstFuse->seconds = 9;
    world.RunFrame(1.0f / 60); // started: its routine runs
    RoutineHandle oldTicking = firstFuse->ticking;
    ASSERT_TRUE(oldTicking.Running());
    Ref<GameObject> oldObject = first;
    Ref<Fuse> oldFuse = firstFuse;
    Ref<Transform> oldTransform = &first->transform();
    world.Destroy(first);
    world.RunFrame(1.0f / 60);

    GameObject* second = world.CreateObject("bomb");
    Fuse* secondFuse = second->AddComponent<Fuse>();
    ASSERT_EQ(second, first) << "the object's memory is reused";
    ASSERT_EQ(static_cast<void*>(secondFuse), static_cast<void*>(firstFuse))
        << "the component's memory is reused";

    EXPECT_EQ(oldObject.Get(), nullptr);
    EXPECT_EQ(oldFuse.Get(), nullptr);
    EXPECT_EQ(oldTransform.Get(), nullptr);
    EXPECT_FALSE(oldObject == Ref<GameObject>(second))
        << "a handle to the destroyed bomb is not one to the new";
    EXPECT_TRUE(Ref<GameObject>(second) == Ref<GameObject>(second));
    EXPECT_FALSE(oldTicking.Running());

    // The new bomb starts as any new object does.
    EXPECT_EQ(second->tag(), "Untagged");
    EXPECT_EQ(second->components().size(), 1u);
    EXPECT_EQ(secondFuse->seconds, 3);
    EXPECT_EQ(secondFuse->created, 1);
    world.RunFrame(1.0f / 60);
    EXPECT_TRUE(secondFuse->ticking.Running());
}

TEST(ObjectPoolTest, BlocksAreSharedWithinASizeClassOnly) {
    struct Case {
        size_t freed, asked;
        bool reused;
    };
    const Case cases[] = {
        {24, 24, true},                        // the same size
        {17, 32, true},                        // one 16-byte class
        {16, 17, false},                       // neighbouring classes
        {200, 100, false},   {256, 256, true}, // the largest 16-byte class
        {300, 320, true},                      // above it, four classes per doubling
        {320, 321, false},   {4097, 5120, true},       {5000, 4500, true},
        {8192, 8193, false}, {1 << 20, 1 << 20, true}, // the largest pooled size
    };
    for (const Case& c : cases) {
        void* p = pool::Allocate(c.freed);
        pool::Free(p, c.freed);
        void* q = pool::Allocate(c.asked);
        EXPECT_EQ(q == p, c.reused) << c.freed << " bytes freed, " << c.asked << " asked";
        pool::Free(q, c.asked);
    }
}

TEST(ObjectPoolTest, BlocksPastTheLargestClassGoStraightToTheHeap) {
    pool::Stats before = pool::GetStats();
    void* p = pool::Allocate((1 << 20) + 1);
    pool::Free(p, (1 << 20) + 1);
    EXPECT_EQ(pool::GetStats().fromHeap, before.fromHeap);
    EXPECT_EQ(pool::GetStats().reused, before.reused);
}

// A battle that keeps breaking its record of live blasts: the pool takes ever larger slabs, so the
// heap is asked a few times for thousands of blocks, not once per few dozen.
TEST(ObjectPoolTest, ARisingPeakReachesTheHeapSeldom) {
    constexpr std::size_t kBytes = 1000; // a class no other test touches
    constexpr int kLive = 2000;          // 2 MB of blasts
    std::vector<void*> live;
    live.reserve(kLive);
    pool::Stats before = pool::GetStats();
    for (int i = 0; i < kLive; ++i) live.push_back(pool::Allocate(kBytes));
    const std::size_t slabs = pool::GetStats().fromHeap - before.fromHeap;
    EXPECT_GE(slabs, 1u);
    EXPECT_LE(slabs, 12u) << "blocks per slab grow with each slab (at 32 a slab it would take 63)";
    for (void* p : live) pool::Free(p, kBytes);
    before = pool::GetStats();
    for (int i = 0; i < kLive; ++i) live[size_t(i)] = pool::Allocate(kBytes);
    EXPECT_EQ(pool::GetStats().fromHeap, before.fromHeap)
        << "the same peak again is served from the free list";
    for (void* p : live) pool::Free(p, kBytes);
}

// A long list that grows one entry at a time (Bullet's solver arrays reserve exactly what they
// need) hands its old block on: once two blocks of a class exist, growing within it costs nothing.
TEST(ObjectPoolTest, AListGrowingWithinAClassReusesItsOldBlock) {
    constexpr std::size_t kKiB = 1024;
    void* a = pool::Allocate(449 * kKiB); // the class of 448 to 512 KiB
    void* b = pool::Allocate(450 * kKiB);
    pool::Free(a, 449 * kKiB);
    pool::Stats before = pool::GetStats();
    void* held = b;
    for (std::size_t kib = 451; kib <= 512; ++kib) {
        void* grown = pool::Allocate(kib * 1024);
        pool::Free(held, (kib - 1) * 1024);
        held = grown;
    }
    EXPECT_EQ(pool::GetStats().fromHeap, before.fromHeap);
    pool::Free(held, 512 * kKiB);
}

TEST(ObjectPoolTest, APooledListKeepsItsEntriesAsItGrows) {
    PooledVector<int> list;
    for (int i = 0; i < 100; ++i) list.push_back(i);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(list[static_cast<size_t>(i)], i);
}

TEST(SmallListTest, SpillsPastItsInlineCapacityKeepingOrder) {
    SmallList<uint32_t, 4> list;
    for (uint32_t i = 0; i < 11; ++i) list.push_back(i * 10);
    ASSERT_EQ(list.size(), 11u);
    std::vector<uint32_t> seen(list.begin(), list.end());
    for (uint32_t i = 0; i < 11; ++i) EXPECT_EQ(seen[i], i * 10);
    list.pop_back();
    EXPECT_EQ(list.back(), 90u);
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(ScratchTest, NestedBorrowsGetTheirOwnListsAndLaterOnesReuseTheMemory) {
    const int* outerData = nullptr;
    {
        Scratch<int> outer;
        outer->assign(64, 1);
        outerData = outer->data();
        Scratch<int> inner; // a pass run inside another
        EXPECT_TRUE(inner->empty());
        inner->push_back(2);
        EXPECT_NE(inner->data(), outerData);
        EXPECT_EQ(outer->size(), 64u);
    }
    Scratch<int> again;
    EXPECT_TRUE(again->empty());
    again->reserve(64);
    bool reused = again->data() == outerData;
    if (!reused) { // the inner list came back last; the outer one is next
        Scratch<int> next;
        next->reserve(64);
        reused = next->data() == outerData;
    }
    EXPECT_TRUE(reused);
}

// A level laid out, then its battle doubling what is in use: the reserve taken at the start serves it.
TEST(ObjectPoolTest, ReserveAtTheStartServesABattleOfDoubleTheUnits) {
    constexpr std::size_t kBytes = 1500; // a class no other test touches
    constexpr int kLaidOut = 300;
    std::vector<void*> live;
    live.reserve(std::size_t(4) * kLaidOut);
    for (int i = 0; i < kLaidOut; ++i) live.push_back(pool::Allocate(kBytes));
    pool::Reserve(1.0);
    pool::Stats before = pool::GetStats();
    for (int i = 0; i < kLaidOut; ++i) live.push_back(pool::Allocate(kBytes));
    EXPECT_EQ(pool::GetStats().fromHeap, before.fromHeap);
    for (void* p : live) pool::Free(p, kBytes);
    live.clear();
    pool::Reserve(1.0); // nothing in use: room for twice the record, for a busier next level
    before = pool::GetStats();
    pool::Reserve(1.0); // already there: a second reservation takes nothing more
    EXPECT_EQ(pool::GetStats().fromHeap, before.fromHeap);
    for (int i = 0; i < 4 * kLaidOut; ++i) live.push_back(pool::Allocate(kBytes));
    EXPECT_EQ(pool::GetStats().fromHeap, before.fromHeap) << "twice the record is served";
    for (void* p : live) pool::Free(p, kBytes);
}
