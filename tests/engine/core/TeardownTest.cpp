// A world comes down in time that grows with its objects, not with their square: counted as the
// root entries the world looks past while unlisting, so the check does not depend on the machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/internal/RootSteps.h"

using namespace engine;

namespace {
struct Goodbye : Component {
    std::vector<std::string>* said = nullptr;
    void OnDestroy() override { said->push_back(gameObject().name()); }
};

constexpr int kRoots = 20000;
} // namespace

TEST(TeardownTest, AWorldOfManyRootsComesDownInLinearSteps) {
    uint64_t before = 0;
    {
        World world;
        for (int i = 0; i < kRoots; ++i) {
            GameObject* root = world.CreateObject("unit");
            world.CreateObject("turret", &root->transform()); // children are not roots
        }
        ASSERT_EQ(world.roots().size(), size_t(kRoots));
        before = internal::RootSteps();
    }
    // One step a root; walking the list from the wrong end would take some 2·10⁸.
    EXPECT_LE(internal::RootSteps() - before, uint64_t(2 * kRoots));
}

TEST(TeardownTest, LoadingASceneOverAManyRootSceneUnlistsInLinearSteps) {
    World world;
    world.RegisterScene("crowd", [](World& w) {
        for (int i = 0; i < kRoots; ++i) w.CreateObject("unit");
    });
    world.RegisterScene("empty", [](World&) {});
    GameObject* kept = world.CreateObject("GameManager");
    world.DontDestroyOnLoad(kept);
    world.LoadSceneNow("crowd");
    ASSERT_EQ(world.roots().size(), size_t(kRoots + 1));
    const uint64_t before = internal::RootSteps();
    world.LoadSceneNow("empty");
    EXPECT_LE(internal::RootSteps() - before, uint64_t(3 * kRoots));
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0], kept);
}

TEST(TeardownTest, EveryObjectIsToldOnceChildrenBeforeParentsNewestRootFirst) {
    std::vector<std::string> said;
    {
        World world;
        for (const char* name : {"first", "second"}) {
            GameObject* root = world.CreateObject(name);
            root->AddComponent<Goodbye>()->said = &said;
            GameObject* child = world.CreateObject(std::string(name) + " child", &root->transform());
            child->AddComponent<Goodbye>()->said = &said;
        }
    }
    EXPECT_EQ(said, (std::vector<std::string>{"second child", "second", "first child", "first"}));
}

TEST(TeardownTest, RootsLeavingFromTheMiddleKeepTheOthersInOrder) {
    World world;
    std::vector<GameObject*> made;
    made.reserve(5);
    for (int i = 0; i < 5; ++i) made.push_back(world.CreateObject("o" + std::to_string(i)));
    world.DestroyImmediate(made[1]);
    made[3]->transform().SetParent(&made[0]->transform(), false);
    EXPECT_EQ(world.roots(), (std::vector<GameObject*>{made[0], made[2], made[4]}));
}
