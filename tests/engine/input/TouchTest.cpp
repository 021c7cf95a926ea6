// Finger phases as the game reads them, frame by frame, from touches and from the mouse.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"

using namespace engine;
using namespace engine::input;

namespace {
// Feeds raw mouse, touch and key events to an InputSystem and checks what the game sees after each
// frame. Events arrive between frames and are taken up by RunFrame, where a finger moves on by one
// phase: Began, then Stationary or Moved, then Ended or Canceled for one frame before it
// disappears. Phases gathers the active fingers' phases into a list, so a single comparison covers
// their number, order and state.
constexpr float kFrame = 1.0f / 60;

class TouchTest : public ::testing::Test {
protected:
    World world;
    InputSystem input{world};
    // Without this activeFingers stays empty, though pointers are still tracked.
    void SetUp() override { input.EnableTouch(); }

    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (const Finger& f : input.activeFingers()) out.push_back(f.currentTouch.phase);
        return out;
    }
    using P = std::vector<TouchPhase>;
};

TEST_F(TouchTest, MouseIsFingerZeroThroughAPressMoveAndRelease) {
    EXPECT_TRUE(Phases().empty());
    input.MouseButton(true, {100, 200});
    world.RunFrame(kFrame);
    ASSERT_EQ(Phases(), P{TouchPhase::Began});
    // This reference is used before the next frame runs; later checks fetch the finger again and
    // so do not depend on the list staying as it was.
    const Finger& f = input.activeFingers()[0];
    EXPECT_EQ(f.id, 0);
    EXPECT_EQ(f.currentTouch.screenPosition, vec2(100, 200));

    world.RunFrame(kFrame);
    EXPECT_EQ(Phases(), P{TouchPhase::Stationary});

    input.MouseMove({130, 180});
    world.RunFrame(kFrame);
    ASSERT_EQ(Phases(), P{TouchPhase::Moved});
    EXPECT_EQ(input.activeFingers()[0].currentTouch.screenPosition, vec2(130, 180));
    // The start position stays where the press began, while delta is the step since the last
    // frame: (130 - 100, 180 - 200) = (30, -20).
    EXPECT_EQ(input.activeFingers()[0].currentTouch.startScreenPosition, vec2(100, 200));
    EXPECT_EQ(input.activeFingers()[0].currentTouch.delta, vec2(30, -20));

    input.MouseButton(false, {130, 180});
    world.RunFrame(kFrame);
    EXPECT_EQ(Phases(), P{TouchPhase::Ended});
    world.RunFrame(kFrame);
    EXPECT_TRUE(Phases().empty());
}

TEST_F(TouchTest, MouseMovesWithoutAButtonMakeNoFinger) {
    input.MouseMove({10, 10});
    world.RunFrame(kFrame);
    EXPECT_TRUE(Phases().empty());
    EXPECT_EQ(input.mousePosition(), vec2(10, 10));
}

TEST_F(TouchTest, ATapBetweenTwoFramesStillBeginsAndEnds) {
    input.TouchDown(5, {50, 50});
    // The release comes before any frame has shown the press. Began is shown first and Ended is
    // held over to the next frame, so a game that looks once a frame misses neither.
    input.TouchUp(5, {52, 50});
    world.RunFrame(kFrame);
    EXPECT_EQ(Phases(), P{TouchPhase::Began});
    world.RunFrame(kFrame);
    EXPECT_EQ(Phases(), P{TouchPhase::Ended});
    world.RunFrame(kFrame);
    EXPECT_TRUE(Phases().empty());
}

TEST_F(TouchTest, FingersKeepTheOrderTheyCameDownIn) {
    // The higher id comes down first, so sorting by id would give a different order from the one
    // expected.
    input.TouchDown(7, {10, 10});
    world.RunFrame(kFrame);
    input.TouchDown(3, {20, 20});
    input.TouchMove(7, {15, 10});
    world.RunFrame(kFrame);
    ASSERT_EQ(input.activeFingers().size(), 2u);
    EXPECT_EQ(input.activeFingers()[0].id, 7);
    EXPECT_EQ(input.activeFingers()[1].id, 3);
    EXPECT_EQ(Phases(), (P{TouchPhase::Moved, TouchPhase::Began}));

    // A cancelled finger keeps its place for one frame; after that finger 3 moves up to index 0.
    input.TouchCancel(7);
    world.RunFrame(kFrame);
    EXPECT_EQ(Phases(), (P{TouchPhase::Canceled, TouchPhase::Stationary}));
    world.RunFrame(kFrame);
    ASSERT_EQ(input.activeFingers().size(), 1u);
    EXPECT_EQ(input.activeFingers()[0].id, 3);
}

TEST_F(TouchTest, ARealTouchCancelsTheMousePressAndMouseIsIgnoredMeanwhile) {
    input.MouseButton(true, {100, 100});
    world.RunFrame(kFrame);
    // The touch has id 0, the same as the mouse finger, so the two are told apart by fromMouse and
    // not by id.
    input.TouchDown(0, {300, 300});
    world.RunFrame(kFrame);
    ASSERT_EQ(input.activeFingers().size(), 2u);
    EXPECT_TRUE(input.activeFingers()[0].fromMouse);
    EXPECT_EQ(input.activeFingers()[0].currentTouch.phase, TouchPhase::Canceled);
    EXPECT_FALSE(input.activeFingers()[1].fromMouse);
    EXPECT_EQ(input.activeFingers()[1].currentTouch.phase, TouchPhase::Began);

    // A fresh click while the touch is held must add no finger.
    input.MouseButton(false, {100, 100});
    input.MouseButton(true, {100, 100});
    world.RunFrame(kFrame);
    ASSERT_EQ(input.activeFingers().size(), 1u);
    EXPECT_FALSE(input.activeFingers()[0].fromMouse);
}

TEST_F(TouchTest, DisabledTouchLayerShowsNoFingersButStillTracksThem) {
    input.DisableTouch();
    input.TouchDown(1, {10, 10});
    world.RunFrame(kFrame);
    EXPECT_TRUE(input.activeFingers().empty());
    EXPECT_EQ(input.pointers().size(), 1u); // the interface still sees the press
    // No frame runs after this call: the finger tracked meanwhile shows at once, still in the
    // phase of the last frame.
    input.EnableTouch();
    EXPECT_EQ(Phases(), P{TouchPhase::Began});
}

TEST_F(TouchTest, LosingFocusCancelsEveryFingerAndReleasesKeys) {
    input.TouchDown(1, {10, 10});
    input.KeyDown(Key::W);
    world.RunFrame(kFrame);
    ASSERT_TRUE(world.keyboard().GetKey(Key::W));
    // The key is never released by an event here, so without the focus loss W would stay held.
    input.FocusLost();
    world.RunFrame(kFrame);
    EXPECT_EQ(Phases(), P{TouchPhase::Canceled});
    EXPECT_FALSE(world.keyboard().GetKey(Key::W));
}

TEST_F(TouchTest, KeysReportedBetweenFramesAreDownForOneFrame) {
    input.KeyDown(Key::Space);
    world.RunFrame(kFrame);
    EXPECT_TRUE(world.keyboard().GetKeyDown(Key::Space));
    EXPECT_TRUE(world.keyboard().GetKey(Key::Space));
    world.RunFrame(kFrame);
    EXPECT_FALSE(world.keyboard().GetKeyDown(Key::Space));
    EXPECT_TRUE(world.keyboard().GetKey(Key::Space));
    // Pressed and let go between two frames: still seen going down.
    input.KeyUp(Key::Space);
    // Enter counts as going down but not as held in this frame, so code that polls GetKey alone
    // does not see such a tap.
    input.KeyDown(Key::Enter);
    input.KeyUp(Key::Enter);
    world.RunFrame(kFrame);
    EXPECT_TRUE(world.keyboard().GetKeyUp(Key::Space));
    EXPECT_TRUE(world.keyboard().GetKeyDown(Key::Enter));
    EXPECT_FALSE(world.keyboard().GetKey(Key::Enter));
}

TEST_F(TouchTest, EachWorldHasItsOwnInputService) {
    World other;
    // The service is looked up by world, and a second one leaves the first untouched. Its
    // destructor takes it off again, so the lookup gives null after the inner scope.
    EXPECT_EQ(InputSystem::Of(world), &input);
    EXPECT_EQ(InputSystem::Of(other), nullptr);
    {
        InputSystem second(other);
        EXPECT_EQ(InputSystem::Of(other), &second);
    }
    EXPECT_EQ(InputSystem::Of(other), nullptr);
}

} // namespace
