// What the interface hands to the renderer, and widgets kept over points of the 3D scene.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Gui.h"
#include "engine/ui/WorldAnchor.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(DrawListTest, ItemsFollowTheDrawingOrderWithTheirLook) {
    test::UiScene s;
    s.Frame();
    Canvas* overlay = s.world.CreateObject("Overlay")->AddComponent<Canvas>();
    // The overlay is created before the panel yet must be drawn last, so the order has to come
    // from this number and not from creation.
    overlay->sortOrder = 5;
    GameObject* flash = s.world.CreateObject("flash", &overlay->transform());
    flash->AddComponent<RectTransform>()->sizeDelta = {50, 50};
    flash->AddComponent<Image>()->color = Color::Red();

    RectTransform* panel = s.Widget("panel", {0, 0}, {400, 200});
    s.With<Image>(panel)->color = {0, 0, 0, 0.5f};
    RectTransform* timer = s.Widget("timer", {0, 0}, {100, 100}, &panel->gameObject());
    Image* ring = s.With<Image>(timer);
    ring->shape = ImageShape::Ring;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillAmount = 0.25f;
    RectTransform* label = s.Widget("label", {0, 80}, {300, 40}, &panel->gameObject());
    Text* text = s.With<Text>(label);
    text->text = "LEVEL 3";
    text->alignment = TextAnchor::UpperLeft;
    RectTransform* bar = s.Widget("bar", {0, -80}, {300, 20}, &panel->gameObject());
    Slider* slider = s.With<Slider>(bar);
    slider->value(0.4f);
    RectTransform* pressedButton = s.Widget("button", {150, 0}, {50, 50}, &panel->gameObject());
    s.With<Image>(pressedButton);
    Button* button = s.With<Button>(pressedButton);
    button->interactable = false;
    // A widget without area yields no item. The seven expected are panel, ring, text, slider back,
    // slider fill, button and flash.
    RectTransform* empty = s.Widget("empty", {0, 0}, {0, 0}, &panel->gameObject());
    s.With<Image>(empty);

    s.Frame();
    const auto& items = s.ui.drawList().items;
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].color, Color(0, 0, 0, 0.5f));
    // The panel is centred in a 720 x 1280 window: 360 - 200 = 160 and 640 - 100 = 540.
    EXPECT_EQ(items[0].min, vec2(160, 540));
    EXPECT_EQ(items[0].size, vec2(400, 200));
    EXPECT_EQ(items[1].shape, ImageShape::Ring);
    EXPECT_EQ(items[1].fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(items[1].fillAmount, 0.25f);
    EXPECT_EQ(items[2].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[2].text, "LEVEL 3");
    EXPECT_EQ(items[2].alignment, TextAnchor::UpperLeft);
    // No size was set on the text, so this is the widget's default.
    EXPECT_FLOAT_EQ(items[2].fontSize, 36);
    EXPECT_EQ(items[3].color, slider->backColor);           // slider back
    EXPECT_EQ(items[4].fillMethod, FillMethod::Horizontal); // and fill
    EXPECT_FLOAT_EQ(items[4].fillAmount, 0.4f);
    EXPECT_EQ(items[5].color, button->disabledColor); // greyed button
    EXPECT_EQ(items[6].color, Color::Red());          // the later canvas on top
}

TEST(DrawListTest, TheWindowScaleReachesPixelsAndFontSizes) {
    test::UiScene s;
    // Twice the usual window in both directions, so the interface is scaled by 2.
    Screen::width = 1440, Screen::height = 2560;
    RectTransform* label = s.Widget("label", {0, 0}, {100, 50});
    Text* text = s.With<Text>(label);
    text->SetText("x");
    text->fontSize = 20;
    s.Frame();
    // The screen size is static and shared, so it is put back before the first ASSERT, which could
    // leave the test early. The draw list is already built by then.
    Screen::width = 720, Screen::height = 1280;
    ASSERT_EQ(s.ui.drawList().items.size(), 1u);
    // The 100 x 50 label becomes 200 x 100 around the middle (720, 1280), so its corner is at (720
    // - 100, 1280 - 50).
    EXPECT_EQ(s.ui.drawList().items[0].min, vec2(620, 1230));
    EXPECT_EQ(s.ui.drawList().items[0].size, vec2(200, 100));
    EXPECT_FLOAT_EQ(s.ui.drawList().items[0].fontSize, 40);
}

// A health bar that follows its owner late in every frame, as world-anchored widgets do.
struct Follower : Component {
    Ref<Transform> owner;
    RectTransform* bar = nullptr;
    bool shown = false;
    // Runs each frame and follows both pointers, so the owner and the bar must be set before the
    // first frame.
    void OnLateUpdate() override {
        // The point lies 4 units above the owner, and the last argument then shifts the bar 10
        // pixels up on screen. The result tells whether the point can be shown.
        shown = PlaceAtWorldPoint(*bar, owner->position() + vec3(0, 4, 0), {0, 10});
    }
};

TEST(DrawListTest, AWorldAnchoredWidgetSitsOverItsOwnerAndHidesBehindTheCamera) {
    test::UiScene s;
    GameObject* camObject = s.world.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>();
    GameObject* tank = s.world.CreateObject("tank");
    tank->transform().SetPosition({0, -4, 20}); // straight ahead once raised by 4
    RectTransform* bar = s.Widget("bar", {0, 0}, {80, 10});
    s.With<Image>(bar);
    auto* follower = tank->AddComponent<Follower>();
    follower->owner = &tank->transform();
    follower->bar = bar;

    s.Frame();
    EXPECT_TRUE(follower->shown);
    EXPECT_NEAR(bar->PivotPoint().x, 360, 1e-3f);
    // The point is straight ahead, so it projects to the window's middle at 640, and the shift of
    // 10 pixels makes 650.
    EXPECT_NEAR(bar->PivotPoint().y, 650, 1e-3f);
    ASSERT_EQ(s.ui.drawList().items.size(), 1u);
    // Half of the 80 pixel width to the left of the middle: 360 - 40.
    EXPECT_NEAR(s.ui.drawList().items[0].min.x, 320, 1e-3f);

    tank->transform().SetPosition({0, -4, -20}); // behind the camera
    s.Frame();
    EXPECT_FALSE(follower->shown);
    // The bar is hidden without deactivating its object, so what the game itself set is kept and
    // it can return by itself.
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_TRUE(s.ui.drawList().items.empty());
    // Where the bar was shown before: a hidden widget must not catch touches either.
    EXPECT_EQ(s.ui.Raycast(test::UiScene::Px(0, 10)), nullptr);

    // Back in front of the camera, the bar shows again with no call to switch it on.
    tank->transform().SetPosition({0, -4, 20});
    s.Frame();
    EXPECT_EQ(s.ui.drawList().items.size(), 1u);
}

TEST(DrawListTest, ImmediateDrawingTurnsAboutAPivotAndIsEmptiedEachFrame) {
    test::UiScene s;
    s.Frame();
    // Has to come before the drawing call, which turns its corners by the matrix set at that
    // moment.
    gui::RotateAroundPivot(90, {100, 100});
    gui::DrawTexture({100, 100, 10, 20}, nullptr);
    ASSERT_EQ(gui::Quads().size(), 1u);
    const gui::Quad& q = gui::Quads()[0];
    // With +Y down a quarter turn takes the right-hand corner below the pivot: clockwise.
    EXPECT_NEAR(q.corners[1].x, 100, 1e-4f);
    EXPECT_NEAR(q.corners[1].y, 110, 1e-4f);
    // The lower-left corner starts 20 below the pivot at (100, 120), and the quarter turn takes it
    // 20 to the left, to (80, 100).
    EXPECT_NEAR(q.corners[3].x, 80, 1e-4f);
    EXPECT_NEAR(q.corners[3].y, 100, 1e-4f);
    s.Frame();
    EXPECT_TRUE(gui::Quads().empty());
    // The frame resets the matrix as well as the quads, so a rotation cannot carry over into the
    // next frame's drawing.
    EXPECT_EQ(gui::matrix(), glm::mat3(1.0f));
}

} // namespace
