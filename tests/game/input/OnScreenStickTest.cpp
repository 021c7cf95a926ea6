// The floating stick: where it comes to rest, how far the knob goes, and what the airship reads.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/input/Controls.h"
#include "game/airship/PlayerController.h"
#include "game/input/InputManager.h"
#include "game/input/OnScreenStickCustom.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {
// The stick writes to this control and Sent reads from it, so both must use the same path.
constexpr const char* kPath = "<Gamepad>/leftStick";

// Lays out a stick, its ring and its knob, and an airship that reads the result. Tests drive
// touches through the scene's input system and compare three things: where the rectangles end up,
// the raw control value, and the airship's Move action.
class OnScreenStickTest : public ::testing::Test {
protected:
    test::UiScene s;
    GameManager* game = s.world.CreateObject("GameManager")->AddComponent<GameManager>();
    InputManager* manager = s.world.CreateObject("InputManager")->AddComponent<InputManager>();
    ui::RectTransform* ring = nullptr;
    ui::RectTransform* stickRect = nullptr;
    ui::RectTransform* knob = nullptr;
    OnScreenStickCustom* stick = nullptr;
    input::PlayerInput* airship = s.world.CreateObject("airship")->AddComponent<input::PlayerInput>();

    void SetUp() override {
        GameManager::instance = game;
        // On by default for the tests, since the stick moves under the touch and shows its ring
        // only while game input is enabled.
        game->gameInputEnabled = true;
        // The ring is drawn beneath the stick's rectangle, which takes the touches; the knob is
        // a child of the stick, at rest in its middle. The stick rests low in the middle.
        ring = s.Widget("ring", {0, 0}, {440, 440});
        // Hidden by a zero scale, not by deactivation, so the tests read the ring's visibility
        // from its scale.
        ring->transform().SetLocalScale({0, 0, 0});
        stickRect = s.Widget("stick", {0, 256}, {600, 600});
        // Anchored to the middle of the bottom edge, so its anchored position of (0, 256) is
        // measured from there; releasing must bring back that same value.
        stickRect->anchorMin = stickRect->anchorMax = {0.5f, 0};
        knob = s.Widget("knob", {0, 0}, {120, 120}, &stickRect->gameObject());
        stick = s.With<OnScreenStickCustom>(stickRect);
        stick->stickControlPath = kPath;
        stick->handle = knob;
        stick->joystickBackgroundRect = ring;
        // Runs only once the path, knob and ring are assigned, so that the stick's first frame
        // finds them all.
        s.Frame();
    }

    // Reads the control itself, whereas Move goes through the airship's action and therefore needs
    // this scene's world to be current.
    vec2 Sent() { return s.input.controls().ReadVec2(kPath); }
    vec2 Move() {
        World* outer = World::SwapCurrent(&s.world);
        vec2 v = airship->FindAction("Move").ReadVec2();
        World::SwapCurrent(outer);
        return v;
    }
    static constexpr vec2 kTouch{300, 300}; // on the stick's rectangle, away from its rest point
};

// The knob's offset is measured from the first touch and divided by a range of 200, which the
// fixture leaves at its default. The touch alone therefore sends zero, and a drag of 100 sends
// 0.5.
TEST_F(OnScreenStickTest, TheStickComesUnderTheFirstTouchAndTheKnobStopsAtItsRange) {
    EXPECT_EQ(stick->_rectTransform.Get(), stickRect);
    EXPECT_EQ(stick->_handleStartPos, vec3(0, 0, 0));
    s.input.TouchDown(1, kTouch);
    s.Frame();
    EXPECT_EQ(stickRect->PivotPoint(), kTouch);
    EXPECT_EQ(ring->PivotPoint(), kTouch);
    EXPECT_EQ(ring->transform().localScale(), vec3(1, 1, 1));
    EXPECT_EQ(Sent(), vec2(0, 0));

    s.input.TouchMove(1, kTouch + vec2(300, 0));
    s.Frame();
    EXPECT_EQ(stickRect->PivotPoint(), kTouch); // it stays under the first touch
    // The finger is 300 away, so the knob is held at 200 and the value at 1.
    EXPECT_EQ(knob->anchoredPosition, vec2(200, 0));
    EXPECT_EQ(Sent(), vec2(1, 0));
    EXPECT_EQ(Move(), vec2(1, 0));

    s.input.TouchMove(1, kTouch + vec2(0, 100));
    s.Frame();
    EXPECT_EQ(knob->anchoredPosition, vec2(0, 100));
    EXPECT_EQ(Sent(), vec2(0, 0.5f));

    s.input.TouchMove(1, kTouch + vec2(-300, -400)); // 500 away: kept on the circle
    s.Frame();
    // The offset (-300, -400) is 500 long and is scaled by 200/500 = 0.4 to (-120, -160). The
    // direction is kept and the length sent is 1.
    EXPECT_NEAR(knob->anchoredPosition.x, -120, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition.y, -160, 1e-3f);
    EXPECT_NEAR(glm::length(Sent()), 1, 1e-5f);
}

// A drag of 150 sends 150/200 = 0.75. One frame after the release the control and the action read
// zero, the ring is hidden, and both knob and stick are back at rest.
TEST_F(OnScreenStickTest, ReleasingSendsZeroAtOnceAndHidesTheRing) {
    s.input.TouchDown(1, kTouch);
    s.Frame();
    s.input.TouchMove(1, kTouch + vec2(150, 0));
    s.Frame();
    ASSERT_EQ(Sent(), vec2(0.75f, 0));
    s.input.TouchUp(1, kTouch + vec2(150, 0));
    s.Frame();
    EXPECT_EQ(Sent(), vec2(0, 0));
    EXPECT_EQ(Move(), vec2(0, 0));
    EXPECT_EQ(ring->transform().localScale(), vec3(0, 0, 0));
    EXPECT_EQ(knob->anchoredPosition, vec2(0, 0));
    EXPECT_EQ(stickRect->anchoredPosition, vec2(0, 256));
}

// Because the stick does not come to the finger, the offset counts from its rest point: a touch 50
// to the right already sends 50/200 = 0.25, where with game input on the first touch would send
// zero.
TEST_F(OnScreenStickTest, WithGameInputOffTheKnobFollowsButTheStickStaysAndNoRingShows) {
    game->gameInputEnabled = false;
    vec2 rest = stickRect->PivotPoint();
    s.input.TouchDown(1, rest + vec2(50, 0));
    s.Frame();
    EXPECT_EQ(stickRect->PivotPoint(), rest);
    EXPECT_EQ(ring->transform().localScale(), vec3(0, 0, 0));
    EXPECT_EQ(knob->anchoredPosition, vec2(50, 0));
    EXPECT_EQ(Sent(), vec2(0.25f, 0));
}

TEST_F(OnScreenStickTest, ASecondFingerKeepsTheStickWhereItIs) {
    s.input.TouchDown(1, kTouch);
    s.Frame();
    // The second finger lands in the same frame in which the first one moves. The stick must go on
    // following the first: 100 down gives -0.5.
    s.input.TouchDown(2, {600, 1200});
    s.input.TouchMove(1, kTouch + vec2(0, -100));
    s.Frame();
    EXPECT_EQ(stickRect->PivotPoint(), kTouch);
    EXPECT_EQ(Sent(), vec2(0, -0.5f));
}

TEST_F(OnScreenStickTest, NoEventDataResetsTheStick) {
    s.input.TouchDown(1, kTouch);
    s.Frame();
    s.input.TouchMove(1, kTouch + vec2(100, 0));
    s.Frame();
    World* outer = World::SwapCurrent(&s.world);
    // Called directly with no event, so the world is swapped by hand. The reset must take effect
    // inside the call, as no frame follows before the checks.
    stick->Drag(nullptr);
    World::SwapCurrent(outer);
    EXPECT_EQ(Sent(), vec2(0, 0));
    EXPECT_EQ(ring->transform().localScale(), vec3(0, 0, 0));
}

// Every stick here starts at zero scale. Only the joystick scheme raises it to full size; the
// other schemes, or having no airship at all, leave it hidden.
TEST_F(OnScreenStickTest, TheJoystickSchemeShowsAStickAuthoredHidden) {
    struct Case {
        const char* what;
        bool withAirship;
        VariablesExtensions::ControlType scheme;
        vec3 scale;
    };
    const Case cases[] = {{"joystick", true, VariablesExtensions::ControlType::Joystick, {1, 1, 1}},
                          {"drag", true, VariablesExtensions::ControlType::Drag, {0, 0, 0}},
                          {"tap", true, VariablesExtensions::ControlType::Tap, {0, 0, 0}},
                          {"no airship", false, VariablesExtensions::ControlType::Joystick, {0, 0, 0}}};
    for (const Case& c : cases) {
        GameObject* ship = nullptr;
        if (c.withAirship) {
            // The ship and its scheme are in place before the stick is added and its first frame
            // runs.
            ship = s.world.CreateObject("ship");
            ship->AddComponent<PlayerController>()->controlType = c.scheme;
        }
        ui::RectTransform* rt = s.Widget("stick2", {0, 0}, {10, 10});
        rt->transform().SetLocalScale({0, 0, 0});
        // This stick gets neither path, knob nor ring, so it also has to get through its first
        // frames without them.
        s.With<OnScreenStickCustom>(rt);
        s.Frame();
        EXPECT_EQ(rt->transform().localScale(), c.scale) << c.what;
        // The ship is destroyed and a frame run before the next case, or the last one would still
        // find an airship.
        if (ship) s.world.Destroy(ship);
        s.Frame();
    }
}

// Hiding the stick must zero the control during SetActive itself, since the first checks run
// before another frame. The finger is never lifted, so a later move also has to be ignored.
TEST_F(OnScreenStickTest, PutAwayWhileHeldTheStickLetsGo) {
    s.input.TouchDown(1, kTouch);
    s.Frame();
    s.input.TouchMove(1, kTouch + vec2(0, 150));
    s.Frame();
    ASSERT_EQ(Sent(), vec2(0, 0.75f));
    stickRect->gameObject().SetActive(false); // the end panels hide the battle's interface
    EXPECT_EQ(Sent(), vec2(0, 0)) << "the airship must not fly on by itself";
    EXPECT_EQ(Move(), vec2(0, 0));
    EXPECT_EQ(ring->transform().localScale(), vec3(0, 0, 0));
    EXPECT_EQ(knob->anchoredPosition, vec2(0, 0));
    s.input.TouchMove(1, kTouch + vec2(100, 0));
    s.Frame();
    EXPECT_EQ(Sent(), vec2(0, 0)) << "the finger still down steers nothing now";
}

// The stick takes the touch as a widget does, so a query that respects the interface gets None
// while one that ignores it sees the same finger begin.
TEST_F(OnScreenStickTest, AFingerOnTheStickIsOverTheInterface) {
    s.input.TouchDown(1, kTouch);
    s.Frame();
    World* outer = World::SwapCurrent(&s.world);
    EXPECT_EQ(manager->GetFingerPhase(0, false), input::TouchPhase::None);
    EXPECT_EQ(manager->GetFingerPhase(0, true), input::TouchPhase::Began);
    World::SwapCurrent(outer);
}

} // namespace
