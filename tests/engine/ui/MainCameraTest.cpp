// The main camera that world-anchored widgets project through.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"

using namespace engine;

// Walks one world through a series of camera changes and asks Camera::main() after each: a tagged
// camera beats an untagged one made earlier, the untagged one is the fallback, and inactive,
// disabled, destroyed or other-world cameras give nothing.
TEST(MainCameraTest, TaggedCameraWinsAndOnlyLiveCamerasOfThisWorldCount) {
    World other;
    other.CreateObject("OtherMain")->AddComponent<Camera>();
    World world;
    World* previous = World::SwapCurrent(&world);
    EXPECT_EQ(Camera::main(), nullptr); // the other world's camera is not this one's

    Camera* plain = world.CreateObject("Plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);
    GameObject* tagged = world.CreateObject("Main");
    tagged->SetTag("MainCamera");
    Camera* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);

    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);
    plain->enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->SetActive(true);
    EXPECT_EQ(Camera::main(), main);
    world.DestroyImmediate(tagged);
    EXPECT_EQ(Camera::main(), nullptr);
    // Hands the current world back before the local one is destroyed.
    World::SwapCurrent(previous);
}
