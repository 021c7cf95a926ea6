// The small widgets of the head-up display: the radial bar that floats over the battlefield.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/graphics/Graphics.h"
#include "game/hud/RadialBarCircle30.h"

using namespace engine;

namespace {
// Puts a camera twenty units back from the origin and a radial bar on a canvas, then checks that
// the bar follows an object across the screen. Iniltize ties the bar to the object and places it
// at once, later frames move it, and Where reads the result from the bar's own pivot.
struct RadialBarScene : test::UiScene {
    GameObject* cameraObject = world.CreateObject("Main Camera");
    RadialBarCircle30* bar = nullptr;
    GameObject* followed = world.CreateObject("Countdown");

    RadialBarScene() {
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        cameraObject->transform().SetPosition({0, 0, -20});
        bar = With<RadialBarCircle30>(Widget("Radial", {0, 0}, {80, 80}));
    }
    vec2 Where() const { return bar->GetComponent<ui::RectTransform>()->PivotPoint(); }
};
} // namespace

TEST(RadialBarCircle30Test, FollowsItsObjectAndFreezesWhereItWasOnceTheObjectIsGone) {
    RadialBarScene s;
    s.Frame();
    s.bar->Iniltize(&s.followed->transform(), {0, 2, 0});
    const vec2 start = s.Where();
    EXPECT_GT(start.y, 640.0f) << "two units above the middle of the view";

    s.followed->transform().SetPosition({5, 0, 0});
    s.Frame();
    const vec2 moved = s.Where();
    EXPECT_GT(moved.x, start.x + 1) << "it goes along with its object";

    // The bar was given only a transform pointer, so it has to notice by itself that its object is
    // gone.
    s.world.DestroyImmediate(s.followed);
    for (int i = 0; i < 3; ++i) s.Frame();
    EXPECT_FLOAT_EQ(s.Where().x, moved.x);
    EXPECT_FLOAT_EQ(s.Where().y, moved.y);
}
