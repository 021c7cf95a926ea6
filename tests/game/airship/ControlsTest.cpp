// The airship's control schemes: only the joystick moves it; the touch schemes start play.

#include <gtest/gtest.h>

#include "Battle.h"

namespace {
engine::vec3 Velocity(test::Battle& b) {
    return b.airship->Rb->velocity();
}
} // namespace

TEST(ControlsTest, StickDrivesWorldXAndZAndReleasingStopsAtOnce) {
    test::Battle b({0, 20, 0});
    b.Frame();
    b.airship->playerSpeed = 4;
    b.Stick({1, -0.5f});
    b.Frames(2);
    EXPECT_TRUE(b.game->hasStarted);
    EXPECT_EQ(b.game->playingState, GameManager::PlayingState::Playing);
    EXPECT_FLOAT_EQ(Velocity(b).x, 4);
    EXPECT_FLOAT_EQ(Velocity(b).z, -2);
    engine::quat heading = b.airship->characterHolder->localRotation();

    b.Stick({0, 0});
    b.Frame();
    EXPECT_FLOAT_EQ(Velocity(b).x, 0);
    EXPECT_FLOAT_EQ(Velocity(b).z, 0);
    EXPECT_FALSE(b.game->hasStarted); // the flag follows the stick; the state stays
    EXPECT_EQ(b.game->playingState, GameManager::PlayingState::Playing);
    b.Frames(3);
    EXPECT_EQ(b.airship->characterHolder->localRotation(), heading);
}

TEST(ControlsTest, OffTheWalkingGroundTheAirshipStopsButStillTurns) {
    test::Battle b({5000, 20, 0}); // beyond the ground's edge
    b.Frame();
    b.Stick({1, 0});
    b.Frames(3);
    EXPECT_FALSE(b.airship->canMove);
    EXPECT_EQ(Velocity(b), engine::vec3(0, 0, 0));
    // Turning toward +x from facing +z.
    engine::vec3 facing = b.airship->characterHolder->localRotation() * engine::vec3(0, 0, 1);
    EXPECT_GT(facing.x, 0.05f);
}

TEST(ControlsTest, DisabledInputNeitherMovesNorStarts) {
    test::Battle b({0, 20, 0});
    b.Frame();
    b.game->gameInputEnabled = false;
    b.Stick({1, 0});
    b.Frames(3);
    EXPECT_FALSE(b.game->hasStarted);
    EXPECT_EQ(Velocity(b), engine::vec3(0, 0, 0));
    EXPECT_TRUE(b.airship->canMove); // the ground ray is cast all the same
}

TEST(ControlsTest, DragFollowsOneTouchAndASecondFingerFreezesIt) {
    test::Battle b({0, 20, 0});
    b.airship->controlType = VariablesExtensions::ControlType::Drag;
    b.Frame();
    b.input.TouchDown(1, {100, 100});
    b.Frame();
    EXPECT_TRUE(b.airship->isTouched);
    EXPECT_TRUE(b.game->hasStarted);
    EXPECT_EQ(Velocity(b), engine::vec3(0, 0, 0)); // dragging moves nothing

    b.input.TouchDown(2, {300, 300}); // a second finger: the drag holds its state
    b.Frame();
    b.input.TouchUp(1, {100, 100});
    b.Frame();
    EXPECT_TRUE(b.airship->isTouched); // lifted while another finger was down
    b.input.TouchCancel(2);            // a cancelled touch is not an end either
    b.Frames(2);
    EXPECT_TRUE(b.airship->isTouched);
    b.input.TouchDown(3, {100, 100});
    b.Frame();
    b.input.TouchUp(3, {100, 100});
    b.Frame();
    EXPECT_FALSE(b.airship->isTouched);
}

TEST(ControlsTest, TapStartsPlayOnlyInTheTapScheme) {
    for (auto scheme : {VariablesExtensions::ControlType::Tap, VariablesExtensions::ControlType::Joystick}) {
        test::Battle b({0, 20, 0});
        b.airship->controlType = scheme;
        b.Frame();
        b.input.TouchDown(1, {100, 100});
        b.Frame();
        EXPECT_EQ(b.game->hasStarted, scheme == VariablesExtensions::ControlType::Tap);
    }
}

TEST(ControlsTest, AStickHeldWhenTheLevelEndsLeavesTheEndState) {
    test::Battle b({0, 20, 0});
    b.Frame();
    b.Stick({1, 0});
    b.Frames(2);
    b.game->HasWon(true);
    b.Frames(3); // still holding the stick
    EXPECT_EQ(b.game->playingState, GameManager::PlayingState::Winning);
}
