// The engine's preconditions stop a debug build at the fault: a destroyed object's handle followed,
// a child index past the last child, a component's object asked for before it has one.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Probe : Component {};
} // namespace

TEST(PreconditionTest, ADebugBuildStopsAtABrokenPrecondition) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build checks no preconditions";
#else
    World world;
    GameObject* parent = world.CreateObject("parent");
    Probe* probe = parent->AddComponent<Probe>();
    Ref<Probe> handle = probe;
    world.DestroyImmediate(parent);
    EXPECT_DEATH(handle->enabled(), "destroyed or empty Ref");

    GameObject* lone = world.CreateObject("lone");
    EXPECT_DEATH(lone->transform().GetChild(0), "child index past the last child");

    Probe unattached;
    EXPECT_DEATH(unattached.gameObject(), "before it is on an object");
#endif
}
