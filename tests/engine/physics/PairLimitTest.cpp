// A heap of triggers piled in one place (bombs on a layer that meets itself) costs a bounded amount
// of memory: the trigger pass keeps pairs up to its limit, says so once in the log, and carries on.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

struct Pile {
    World world;
    Physics physics{world};
    std::vector<GameObject*> spheres;

    explicit Pile(int count, size_t limit) {
        physics.SetTriggerPairLimit(limit);
        for (int i = 0; i < count; ++i) {
            GameObject* o = world.CreateObject("Bomb");
            o->transform().SetPosition({0.01f * static_cast<float>(i % 7), 0, 0});
            auto* sphere = o->AddComponent<SphereCollider>();
            sphere->radius = 0.5f;
            sphere->isTrigger = true;
            spheres.push_back(o);
        }
    }
    void Step(int steps) {
        for (int i = 0; i < steps; ++i) world.RunFrame(0.02f);
    }
};

} // namespace

TEST(TriggerPairLimitTest, APileOfTriggersInOnePlaceStopsAtTheLimitWithBoundedStorage) {
    struct Case {
        const char* what;
        bool moving; // every sphere moves each step (all pairs tested) or they lie still after a first step
    };
    const Case cases[] = {{"still pile", false}, {"moving pile", true}};
    for (const Case& c : cases) {
        constexpr size_t kLimit = 500;
        Pile pile(400, kLimit); // 79 800 pairs, all overlapping: far more than the lists start with
        const size_t before = pile.physics.pairStorage();
        for (int step = 0; step < 6; ++step) {
            if (c.moving)
                for (GameObject* o : pile.spheres)
                    o->transform().SetPosition(o->transform().position() + vec3(0.001f, 0, 0));
            pile.Step(1);
            EXPECT_LE(pile.physics.overlapCount(), kLimit) << c.what;
            // Every list together: what they started with and a few times the limit at most.
            EXPECT_LE(pile.physics.pairStorage(), before + 8 * kLimit) << c.what;
        }
        EXPECT_GT(pile.physics.stepsOverPairLimit(), 0) << c.what;
    }
}

TEST(TriggerPairLimitTest, BelowTheLimitEveryPairIsKeptAndNothingIsReported) {
    Pile pile(40, 1000); // 780 pairs
    pile.Step(3);
    EXPECT_EQ(pile.physics.overlapCount(), 780u);
    EXPECT_EQ(pile.physics.stepsOverPairLimit(), 0);
}
