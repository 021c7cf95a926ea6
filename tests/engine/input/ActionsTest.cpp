// The "Move" action: fed by an on-screen stick through its control path, or by the keys.
#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/input/InputSystem.h"

using namespace engine;
using namespace engine::input;

namespace {
// Checks how the "Move" action of a PlayerInput makes one vector out of a stick's control path and
// the keys. Values sent to a path are read back at once, while key events are followed by a frame
// before the action is read. Reads are made with the fixture's world as the current one, which is
// swapped in and put back around them.
constexpr float kFrame = 1.0f / 60;

class ActionsTest : public ::testing::Test {
protected:
    World world;
    InputSystem input{world};
    PlayerInput* player = world.CreateObject("airship")->AddComponent<PlayerInput>();
    vec2 Move() {
        World* outer = World::SwapCurrent(&world);
        vec2 v = player->FindAction("Move").ReadVec2();
        World::SwapCurrent(outer);
        return v;
    }
};

TEST_F(ActionsTest, MoveReadsWhatTheStickSendsToItsPath) {
    EXPECT_EQ(Move(), vec2(0, 0));
    input.controls().SendValue("<Gamepad>/leftStick", {0.5f, -0.25f});
    EXPECT_EQ(Move(), vec2(0.5f, -0.25f));
    // A sent value stays until another replaces it, so a released stick has to send zero.
    input.controls().SendValue("<Gamepad>/leftStick", {0, 0});
    EXPECT_EQ(Move(), vec2(0, 0));
    input.controls().SendValue("<Gamepad>/rightStick", {1, 1}); // not bound
    EXPECT_EQ(Move(), vec2(0, 0));
}

TEST_F(ActionsTest, KeysFlyDiagonallyAtFullDeflectionAndTheStrongerBindingWins) {
    input.KeyDown(Key::D);
    input.KeyDown(Key::W);
    world.RunFrame(kFrame);
    // D and W together make (1, 1), which is scaled to length 1: 0.7071 on each axis.
    vec2 v = Move();
    EXPECT_NEAR(v.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(v.y, 0.7071f, 1e-4f);
    // Length 0.2 loses to the keys' length 1, but the value is kept and shows once the keys are
    // up.
    input.controls().SendValue("<Gamepad>/leftStick", {-0.2f, 0});
    EXPECT_NEAR(Move().x, 0.7071f, 1e-4f); // the keys are the stronger
    input.KeyUp(Key::D);
    input.KeyUp(Key::W);
    world.RunFrame(kFrame);
    EXPECT_EQ(Move(), vec2(-0.2f, 0));
}

TEST_F(ActionsTest, AnUnknownActionReadsZero) {
    // The stick is pushed so that a zero from "Fire" cannot come from idle input.
    input.controls().SendValue("<Gamepad>/leftStick", {1, 0});
    World* outer = World::SwapCurrent(&world);
    InputAction fire = player->FindAction("Fire");
    EXPECT_FALSE(fire.exists());
    EXPECT_EQ(fire.ReadVec2(), vec2(0, 0));
    World::SwapCurrent(outer);
}

TEST_F(ActionsTest, ActionsAreAuthoredFields) {
    const ComponentType* type = Registry::Get().FindComponent("PlayerInput");
    ASSERT_NE(type, nullptr);
    // The assertions end the test before a null type or record is used.
    ASSERT_NE(type->FindField("actions"), nullptr);
    const RecordDesc* record = Registry::Get().FindRecord("InputActionBinding");
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->FindField("bindings"), nullptr);
}

} // namespace
