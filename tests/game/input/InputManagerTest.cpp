// Finger queries as the airship's control schemes make them.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "game/input/InputManager.h"

using namespace engine;
using engine::input::TouchPhase;

namespace {

// Tests feed raw touch or mouse events to the scene's input system, run a frame so that they
// become finger states, then ask the manager through Phase and Count.
class InputManagerTest : public ::testing::Test {
protected:
    test::UiScene s;
    InputManager* manager = s.world.CreateObject("InputManager")->AddComponent<InputManager>();
    // Queries run inside the world, as the game's own components make them.
    TouchPhase Phase(int finger, bool ignoringUI) {
        // SwapCurrent hands back the previous world, which must be restored before returning or
        // later code would run against this scene.
        World* outer = World::SwapCurrent(&s.world);
        TouchPhase p = manager->GetFingerPhase(finger, ignoringUI);
        World::SwapCurrent(outer);
        return p;
    }
    int Count() {
        World* outer = World::SwapCurrent(&s.world);
        int n = manager->GetFingersCount();
        World::SwapCurrent(outer);
        return n;
    }
    // The image and the button share one rectangle, 200 wide and 100 high about its centre.
    void AddButton(vec2 centre) {
        ui::RectTransform* rt = s.Widget("button", centre, {200, 100});
        s.With<ui::Image>(rt);
        s.With<ui::Button>(rt);
    }
};

// While the manager is disabled even a query that ignores the interface finds no finger. The touch
// is not forgotten, though: enabling brings the count back to 1 without a new TouchDown or a
// frame.
TEST_F(InputManagerTest, IsTheInstanceAndSwitchesTheTouchLayerWithItsEnabledState) {
    EXPECT_EQ(InputManager::instance.Get(), manager);
    EXPECT_TRUE(s.input.touchEnabled());
    s.input.TouchDown(1, test::UiScene::Px(0, 0));
    s.Frame();
    EXPECT_EQ(Count(), 1);
    manager->enabled(false);
    EXPECT_FALSE(s.input.touchEnabled());
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Phase(0, true), TouchPhase::None);
    manager->enabled(true);
    EXPECT_EQ(Count(), 1);
}

// The button is there so that both values of the flag are tried with an interface present but no
// finger down.
TEST_F(InputManagerTest, NoFingerGivesNoneWhateverTheInterfaceSays) {
    AddButton({0, 0});
    s.Frame();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Phase(0, false), TouchPhase::None);
    EXPECT_EQ(Phase(0, true), TouchPhase::None);
}

TEST_F(InputManagerTest, AFingerOnAButtonReadsNoneUnlessTheInterfaceIsIgnored) {
    AddButton({0, 0});
    s.input.TouchDown(1, test::UiScene::Px(0, 0));
    s.Frame();
    EXPECT_EQ(Phase(0, false), TouchPhase::None);
    EXPECT_EQ(Phase(0, true), TouchPhase::Began);
    // Sliding off the button, the finger reads as any other.
    s.input.TouchMove(1, test::UiScene::Px(0, 400));
    s.Frame();
    EXPECT_EQ(Phase(0, false), TouchPhase::Moved);
}

// Queries take a position in the list of active fingers, not the touch's id: the finger with id 1
// is found at index 0, and index 1 is empty. A negative index is answered in the same way.
TEST_F(InputManagerTest, AnIndexWithNoFingerGivesNoneAndAnEmptyTouch) {
    s.input.TouchDown(1, {10, 20});
    s.Frame();
    EXPECT_EQ(Phase(1, true), TouchPhase::None);
    EXPECT_EQ(Phase(-1, true), TouchPhase::None);
    // These calls go straight to the manager instead of through the helpers, so the world is
    // swapped by hand.
    World* outer = World::SwapCurrent(&s.world);
    EXPECT_EQ(manager->GetActiveFingerCurrentTouchProperty(0).screenPosition, vec2(10, 20));
    EXPECT_EQ(manager->GetActiveFingerCurrentTouchProperty(1).phase, TouchPhase::None);
    World::SwapCurrent(outer);
}

TEST_F(InputManagerTest, TheMouseGoesThroughEveryPhaseAsFingerZero) {
    // One row is one frame. Rows build on each other, so their order matters: the release needs
    // the earlier press. act is a plain function pointer, so its lambdas cannot capture anything.
    struct Step {
        const char* what;
        void (*act)(input::InputSystem&);
        TouchPhase phase;
        int count;
    };
    const Step steps[] = {
        {"press",
         [](input::InputSystem& in) {
             in.MouseButton(true, {100, 100});
         },
         TouchPhase::Began, 1},
        {"hold", [](input::InputSystem&) {}, TouchPhase::Stationary, 1},
        {"drag",
         [](input::InputSystem& in) {
             in.MouseMove({140, 100});
         },
         TouchPhase::Moved, 1},
        {"hold again", [](input::InputSystem&) {}, TouchPhase::Stationary, 1},
        {"release",
         [](input::InputSystem& in) {
             in.MouseButton(false, {140, 100});
         },
         TouchPhase::Ended, 1},
        {"after", [](input::InputSystem&) {}, TouchPhase::None, 0},
    };
    // Rows without an event still run a frame, which turns Began or Moved into Stationary. A
    // released finger counts for one more frame as Ended and is gone in the next.
    for (const Step& step : steps) {
        step.act(s.input);
        s.Frame();
        EXPECT_EQ(Phase(0, false), step.phase) << step.what;
        EXPECT_EQ(Count(), step.count) << step.what;
    }
}

} // namespace
