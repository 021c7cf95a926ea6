// Timed routines: when they wake, what holds them, and what ends them.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
// Steps a world at a fixed 60 frames per second and checks on which frame routines resume and what
// ends them. Waiter notes its progress in stage: a test starts one of its routines, advances the
// world with Frames, then reads stage, the handle or the scheduler's count. The body runs up to
// its first wait inside StartRoutine, so stage can change before a frame has passed.
constexpr float kFrame = 1.0f / 60;

struct Waiter : Component {
    int stage = 0;
    int frameDone = -1;
    RoutineHandle handle;
    Routine WaitThen(float seconds) {
        stage = 1;
        co_await Wait(seconds);
        stage = 2;
        frameDone = static_cast<int>(time::FrameCount());
        // Stopping a routine leaves its handle set, so a field used as a guard has to be emptied
        // by the routine itself. In tests that don't store the handle this clears an empty one.
        handle.Clear();
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            ++stage;
        }
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    // Must stay declared after world, since members are initialized in order and this one is
    // created from it.
    Waiter* waiter = world.CreateObject("w")->AddComponent<Waiter>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
};
} // namespace

TEST_F(RoutineTest, ARoutineRunsAtOnceUpToItsFirstWait) {
    waiter->handle = waiter->StartRoutine(waiter->WaitThen(1));
    EXPECT_EQ(waiter->stage, 1);
    EXPECT_TRUE(waiter->handle.Running());
}

TEST_F(RoutineTest, AWaitOfPointTwoSecondsEndsOnTheTwelfthFrameAtSixtyFps) {
    Frames(1);
    waiter->StartRoutine(waiter->WaitThen(0.2f));
    int startFrame = static_cast<int>(time::FrameCount());
    // Eleven steps of 1/60 s make about 0.183 s, short of 0.2. The twelfth lands right on 0.2, so
    // the wait must end there despite float rounding.
    Frames(11);
    EXPECT_EQ(waiter->stage, 1);
    Frames(1);
    EXPECT_EQ(waiter->stage, 2);
    EXPECT_EQ(waiter->frameDone - startFrame, 12);
}

TEST_F(RoutineTest, AZeroWaitStillEndsOnlyInTheNextFrame) {
    Frames(1);
    waiter->StartRoutine(waiter->WaitThen(0));
    EXPECT_EQ(waiter->stage, 1);
    Frames(1);
    EXPECT_EQ(waiter->stage, 2);
}

TEST_F(RoutineTest, PausingHoldsGameTimeWaitsUntilResumed) {
    waiter->StartRoutine(waiter->WaitThen(0.5f));
    world.clock().timeScale = 0;
    // 120 frames would be 2 s at normal speed, four times the wait, yet none of it counts at scale
    // 0.
    Frames(120);
    EXPECT_EQ(waiter->stage, 1);
    world.clock().timeScale = 1;
    // Half a second is 30 frames; the extra one leaves room for rounding.
    Frames(31);
    EXPECT_EQ(waiter->stage, 2);
}

TEST_F(RoutineTest, StoppingEndsTheRoutineButTheHandleKeepsItsValueUntilCleared) {
    waiter->handle = waiter->StartRoutine(waiter->WaitThen(0.1f));
    waiter->StopRoutine(waiter->handle);
    EXPECT_FALSE(waiter->handle.Running());
    // Running tells whether the routine is alive, while the bool conversion only tells whether the
    // handle was set and not cleared since.
    EXPECT_TRUE(static_cast<bool>(waiter->handle));
    Frames(30);
    EXPECT_EQ(waiter->stage, 1);
}

TEST_F(RoutineTest, ARoutineClearsItsOwnHandleWhenItEnds) {
    waiter->handle = waiter->StartRoutine(waiter->WaitThen(0.05f));
    Frames(5);
    EXPECT_EQ(waiter->stage, 2);
    EXPECT_FALSE(static_cast<bool>(waiter->handle));
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectDestroyedOrHidden) {
    waiter->StartRoutine(waiter->Forever());
    Frames(3);
    EXPECT_EQ(waiter->stage, 3);
    waiter->gameObject().SetActive(false);
    // No frame runs between hiding and this count: the routines end within SetActive.
    EXPECT_EQ(world.scheduler().Count(), 0u);
    waiter->gameObject().SetActive(true);
    Frames(3);
    EXPECT_EQ(waiter->stage, 3) << "hiding an object ends its routines for good";

    waiter->StartRoutine(waiter->Forever());
    world.Destroy(&waiter->gameObject());
    // Gives Destroy a frame to take effect before the count is read.
    Frames(1);
    EXPECT_EQ(world.scheduler().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    waiter->gameObject().SetActive(false);
    RoutineHandle h = waiter->StartRoutine(waiter->Forever());
    // The handle comes back empty, so a guard field assigned from it would not block a later
    // start.
    EXPECT_FALSE(static_cast<bool>(h));
    EXPECT_EQ(world.scheduler().Count(), 0u);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfTheComponentOnly) {
    auto* other = world.CreateObject("o")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Forever());
    waiter->StartRoutine(waiter->WaitThen(5));
    other->StartRoutine(other->Forever());
    waiter->StopAllRoutines();
    EXPECT_EQ(world.scheduler().Count(), 1u);
}

TEST_F(RoutineTest, ARoutineMayHideItsOwnObject) {
    struct SelfHider : Component {
        bool after = false;
        Routine Go() {
            co_await NextFrame();
            gameObject().SetActive(false);
            after = true; // runs on until the next wait
            co_await NextFrame();
            after = false;
        }
    };
    auto* h = world.CreateObject("h")->AddComponent<SelfHider>();
    h->StartRoutine(h->Go());
    // The first frame sets after to true. Had the second wait survived the hiding, the next frame
    // would have set it back to false.
    Frames(3);
    EXPECT_TRUE(h->after);
    EXPECT_EQ(world.scheduler().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrame) {
    struct Gate : Component {
        bool open = false;
        int tests = 0;
        bool passed = false;
        Routine Go() {
            co_await WaitUntil{[this] {
                ++tests;
                return open;
            }};
            passed = true;
        }
    };
    auto* g = world.CreateObject("g")->AddComponent<Gate>();
    g->StartRoutine(g->Go());
    Frames(4);
    // Four frames give exactly four tests, so the condition is not tested during StartRoutine
    // itself.
    EXPECT_EQ(g->tests, 4);
    g->open = true;
    Frames(1);
    EXPECT_TRUE(g->passed);
}

TEST_F(RoutineTest, ARoutineThatEndsAtOnceLeavesItsGuardFieldEmpty) {
    struct Flasher : Component {
        RoutineHandle _tint;
        int flashes = 0;
        Routine Flash() { // nothing to wait for: ends within StartRoutine
            ++flashes;
            _tint.Clear();
            co_return;
        }
        void Hit() {
            // Flash clears _tint before this assignment happens, so StartRoutine has to return an
            // empty handle for a routine that has already ended. Otherwise the assignment would
            // set the guard again and the second Hit would be ignored, leaving flashes at 1.
            if (!_tint) _tint = StartRoutine(Flash());
        }
    };
    auto* f = world.CreateObject("f")->AddComponent<Flasher>();
    f->Hit();
    f->Hit();
    EXPECT_EQ(f->flashes, 2);
    EXPECT_FALSE(static_cast<bool>(f->_tint));
}
