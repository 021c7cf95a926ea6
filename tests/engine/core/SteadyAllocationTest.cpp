// A battle's steady rhythm of bombs and blasts, made and destroyed every frame, asks the heap for
// nothing once the first round has warmed the pools. Counted with a replaced global operator new.
#define SKY_COUNTING_ALLOCATOR_DEFINE
#include "bench/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {
struct Blast : Component {
    void OnStart() override { StartRoutine(Fade()); }
    void OnUpdate() override {}
    Routine Fade() {
        co_await Wait(0.05f);
        co_await NextFrame();
    }
};
struct Shard : Component {
    void OnLateUpdate() override {}
};
} // namespace

TEST(SteadyAllocationTest, BombsAndBlastsMadeAndDestroyedEveryFrameAllocateNothingOnceWarm) {
    World world;
    FunctionTemplate blast("blast", [](World& w, Transform* parent) {
        GameObject* root = w.CreateObject("blast", parent);
        root->AddComponent<Blast>();
        for (int i = 0; i < 3; ++i) w.CreateObject("shard", &root->transform())->AddComponent<Shard>();
        return root;
    });
    std::vector<Ref<GameObject>> live; // the blasts on screen, oldest first
    live.reserve(32);
    auto frame = [&] {
        for (int i = 0; i < 4; ++i)
            live.emplace_back(world.Instantiate(blast, vec3(i, 0, 0), QuatIdentity()));
        while (live.size() > 12) {
            world.Destroy(live.front().Get());
            live.erase(live.begin());
        }
        world.Destroy(live.back().Get(), 0.1f); // some go later
        world.RunFrame(1.0f / 60);
    };
    for (int i = 0; i < 30; ++i) frame();
    long long before = sky_bench::Allocations();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(sky_bench::Allocations() - before, 0);
}

// A battle that keeps breaking its record of live objects takes liveness tokens in growing blocks,
// and giving tokens back never asks the heap: the free list has capacity for every token there is.
TEST(SteadyAllocationTest, ARisingCountOfTokensAsksTheHeapSeldomAndReleasingNever) {
    constexpr int kTokens = 100000;
    std::vector<Life*> held;
    held.reserve(kTokens);
    long long before = sky_bench::Allocations();
    for (int i = 0; i < kTokens; ++i) held.push_back(Life::Make());
    // A dozen blocks and the free list's capacity for them (at 256 tokens a block it would be some 780).
    EXPECT_LE(sky_bench::Allocations() - before, 32)
        << "blocks of tokens, and the free list, grow by doubling";
    before = sky_bench::Allocations();
    for (Life* life : held) life->Release();
    EXPECT_EQ(sky_bench::Allocations() - before, 0);
    for (Life*& life : held) life = Life::Make();
    for (Life* life : held) life->Release();
    EXPECT_EQ(sky_bench::Allocations() - before, 0) << "the same record again is served from the free list";
}
