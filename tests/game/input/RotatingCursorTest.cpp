// The pointer overlay: it turns toward the pointer's motion at most 10 degrees per pass.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/core/Reflect.h"
#include "game/input/RotatingCursor.h"
#include "game/state/GameManager.h"

using namespace engine;

namespace {

class RotatingCursorTest : public ::testing::Test {
protected:
    test::UiScene s;
    GameManager* game = s.world.CreateObject("GameManager")->AddComponent<GameManager>();
    ui::Sprite arrow;
    RotatingCursor* cursor = nullptr;

    void SetUp() override {
        GameManager::instance = game;
        Screen::showCursor = true;
        arrow.pixelSize = {32, 48};
        s.input.MouseMove({100, 1000});
        cursor = s.world.CreateObject("cursor")->AddComponent<RotatingCursor>();
        cursor->cursorTexture = &arrow;
        cursor->smoothness = 0;
        s.Frame();
    }
    void TearDown() override { Screen::showCursor = true; }
    float Pass(vec2 by) {
        s.input.MouseMove(s.input.mousePosition() + by);
        s.Frame();
        return cursor->angle;
    }
};

TEST_F(RotatingCursorTest, HidesThePointerAndDrawsThePictureAtItsHotSpot) {
    EXPECT_FALSE(Screen::showCursor);
    EXPECT_EQ(RotatingCursor::instance.Get(), cursor);
    cursor->pixelsHotSpot = {4, 2};
    cursor->scale = 2;
    cursor->textureAngle = -90; // so that the picture is drawn unturned at angle 0
    cursor->angle = 0;
    s.Frame();
    EXPECT_EQ(cursor->pos, vec2(100, 280)); // top-left origin
    EXPECT_FLOAT_EQ(cursor->rect.x, 96);
    EXPECT_FLOAT_EQ(cursor->rect.y, 278);
    EXPECT_FLOAT_EQ(cursor->rect.width, 64);
    EXPECT_FLOAT_EQ(cursor->rect.height, 96);
    ASSERT_EQ(ui::gui::Quads().size(), 1u);
    EXPECT_EQ(ui::gui::Quads()[0].sprite, &arrow);
    EXPECT_NEAR(ui::gui::Quads()[0].corners[2].x, 160, 1e-3f);
    EXPECT_NEAR(ui::gui::Quads()[0].corners[2].y, 374, 1e-3f);
    EXPECT_EQ(ui::gui::matrix(), glm::mat3(1.0f)); // the drawing transform is restored
}

TEST_F(RotatingCursorTest, APointerThatDoesNotMoveLeavesTheAngle) {
    cursor->angle = 37;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Pass({0, 0}), 37);
}

TEST_F(RotatingCursorTest, TurnsAtMostTenDegreesPerPass) {
    EXPECT_NEAR(Pass({10, 0}), 0, 1e-4f);        // moving right: heading 0 at once
    EXPECT_NEAR(Pass({10, -1}), 5.7106f, 1e-3f); // a small turn goes all the way
    cursor->angle = 0;
    // Reversing: each pass turns 10 degrees toward the new heading, the short way round.
    EXPECT_NEAR(Pass({-10, 0}), -10, 1e-4f);
    EXPECT_NEAR(Pass({-10, 0}), -20, 1e-4f);
    // Moving up the screen (pointer y rising) is heading -90 in the overlay's top-left space.
    cursor->angle = -85;
    EXPECT_NEAR(Pass({0, 10}), -90, 1e-4f);
}

TEST_F(RotatingCursorTest, SmoothnessSlowsTheTurn) {
    cursor->smoothness = 0.8f;
    cursor->angle = 0;
    EXPECT_NEAR(Pass({0, -10}), 10, 1e-4f); // 90 x 0.2 = 18: held to 10
    cursor->angle = 85;
    EXPECT_NEAR(Pass({0, -10}), 86, 1e-4f); // 5 x 0.2
    cursor->smoothness = 1;                 // never turns
    EXPECT_NEAR(Pass({-10, 0}), 86, 1e-4f);
}

TEST_F(RotatingCursorTest, DisappearsOnceTheLevelIsWonOrLost) {
    for (bool won : {true, false}) {
        game->hasWon = won;
        game->hasLost = !won;
        s.Frame();
        EXPECT_TRUE(ui::gui::Quads().empty());
        EXPECT_FALSE(Screen::showCursor);
    }
    game->hasLost = false;
    s.Frame();
    EXPECT_EQ(ui::gui::Quads().size(), 1u);
}

TEST(TouchInputRegistry, AuthoredFieldsAreRegistered) {
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"InputManager", {}},
        {"OnScreenStickCustom", {"stickControlPath", "handle", "movementRange", "joystickBackgroundRect"}},
        {"RotatingCursor", {"cursorTexture", "textureAngle", "scale", "pixelsHotSpot", "smoothness"}},
    };
    // Touch each type so that its file is linked.
    (void)sizeof(RotatingCursor);
    for (const Case& c : cases) {
        const ComponentType* type = Registry::Get().FindComponent(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_EQ(type->fields.fields.size(), c.fields.size()) << c.type;
        for (const char* f : c.fields) EXPECT_NE(type->FindField(f), nullptr) << c.type << "." << f;
    }
}

} // namespace
