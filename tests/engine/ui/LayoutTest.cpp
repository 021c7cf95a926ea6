// Where anchors, pivots, sizes and scales put widgets on the canvas, at any window size.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/Layout.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds small widget trees on a headless canvas, runs the layout and compares the rectangles it
// leaves with values worked out by hand. Canvas y grows upward from the lower left corner. A test
// sets anchors, pivots and scales first and calls Layout() after, because rectMin and rectSize are
// results of a layout pass; SetCanvasPosition() is the exception, updating them at once. Two tests
// need no scene and ask CanvasScaleFor() directly.
struct ScreenSize { // restores the headless portrait screen after a test that changes it
    ScreenSize(int w, int h) { Screen::width = w, Screen::height = h; }
    ~ScreenSize() { Screen::width = 720, Screen::height = 1280; }
};

TEST(LayoutTest, AnchorsPivotAndAnchoredPositionPlaceTheRectangle) {
    test::UiScene s;
    // A bar stretched along the top edge, 40 units in from each side, 100 high, hanging down.
    RectTransform* bar = s.Widget("bar", {0, -20}, {-80, 100});
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    // A button in the bar's lower-left corner, pivot at its own corner.
    RectTransform* button = s.Widget("button", {10, 10}, {50, 30}, &bar->gameObject());
    button->anchorMin = button->anchorMax = {0, 0};
    button->pivot = {0, 0};
    s.ui.Layout();
    // The anchors span 0 to 720 in x, so the width is 720 - 80 = 640. The pivot lands at (360,
    // 1280 - 20); half the width to its left and the full height below it give (40, 1160).
    EXPECT_EQ(bar->rectMin, vec2(40, 1160));
    EXPECT_EQ(bar->rectSize, vec2(640, 100));
    // Counted from the bar's corner, not the canvas's: (40, 1160) + (10, 10).
    EXPECT_EQ(button->rectMin, vec2(50, 1170));
    EXPECT_EQ(button->rectSize, vec2(50, 30));
}

TEST(LayoutTest, AnObjectScaleScalesTheWidgetAndItsChildrenAboutItsPivot) {
    test::UiScene s;
    RectTransform* ring = s.Widget("ring", {100, 0}, {200, 200});
    RectTransform* knob = s.Widget("knob", {50, 0}, {40, 40}, &ring->gameObject());
    ring->transform().SetLocalScale({0.5f, 0.5f, 1});
    s.ui.Layout();
    EXPECT_EQ(ring->rectSize, vec2(100, 100));
    // The ring's own scale leaves its pivot at 360 + 100. The knob's offset is halved with its
    // parent: 460 + 50 * 0.5 = 485.
    EXPECT_EQ(ring->PivotPoint(), vec2(460, 640));
    EXPECT_EQ(knob->rectSize, vec2(20, 20));
    EXPECT_EQ(knob->PivotPoint(), vec2(485, 640));
    ring->transform().SetLocalScale({0, 0, 0}); // how the stick's ring hides
    s.ui.Layout();
    EXPECT_EQ(ring->rectSize, vec2(0, 0));
    EXPECT_EQ(knob->rectSize, vec2(0, 0));
}

TEST(LayoutTest, TheCanvasMatchesTheWindowWidthOrHeight) {
    Canvas canvas; // reference 720 x 1280
    struct Case {
        vec2 window;
        float match;
        float scale;
    };
    // The 360 x 1280 case fixes how the two ratios blend: they are 0.5 and 1, and the result is
    // the geometric mean sqrt(0.5 * 1) = 0.7071, where a plain average would give 0.75. An empty
    // window must give 1, not 0.
    const Case cases[] = {
        {{720, 1280}, 0, 1},  {{1080, 2340}, 0, 1.5f}, {{1080, 2340}, 1, 2340.0f / 1280},
        {{1440, 1280}, 1, 1}, {{1440, 2560}, 0.5f, 2}, {{360, 1280}, 0.5f, 0.70710678f},
        {{720, 1280}, 7, 1},  {{0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(CanvasScaleFor(canvas, c.window), c.scale, 1e-5f)
            << c.window.x << "x" << c.window.y << " match " << c.match;
    }
}

TEST(LayoutTest, AnExpandingCanvasFitsWholeWhicheverWayTheWindowIsTurned) {
    Canvas canvas; // reference 720 x 1280
    struct Case {
        vec2 window;
        ScreenMatchMode mode;
        float scale;
    };
    const Case cases[] = {
        {{1080, 2340}, ScreenMatchMode::Expand, 1.5f},         // a tall phone: the width decides
        {{1280, 720}, ScreenMatchMode::Expand, 720.0f / 1280}, // a landscape window: the height
        {{580, 1032}, ScreenMatchMode::Expand, 580.0f / 720},
        {{1080, 2340}, ScreenMatchMode::Shrink, 2340.0f / 1280}, // covering: the height decides
        {{1280, 720}, ScreenMatchMode::Shrink, 1280.0f / 720},
    };
    for (const Case& c : cases) {
        canvas.screenMatchMode = c.mode;
        float scale = CanvasScaleFor(canvas, c.window);
        EXPECT_NEAR(scale, c.scale, 1e-5f) << c.window.x << "x" << c.window.y;
        if (c.mode == ScreenMatchMode::Expand) {
            // Both scaled sides must fit: in 1080 x 2340 they are 720 * 1.5 = 1080 and 1280 * 1.5
            // = 1920. The slack covers float rounding on the side that fits exactly.
            EXPECT_LE(720 * scale, c.window.x + 1e-3f);
            EXPECT_LE(1280 * scale, c.window.y + 1e-3f);
        }
    }
}

TEST(LayoutTest, ATallPhoneKeepsTheFullWidthAndGainsHeight) {
    ScreenSize phone(1080, 2340);
    test::UiScene s;
    Screen::width = 1080, Screen::height = 2340;
    RectTransform* full = s.Widget("full", {0, 0}, {0, 0});
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    s.ui.Layout();
    EXPECT_FLOAT_EQ(s.canvas->scale, 1.5f);
    // In canvas units, not pixels: 1080 / 1.5 = 720 and 2340 / 1.5 = 1560.
    EXPECT_EQ(full->rectSize, vec2(720, 1560));
}

TEST(LayoutTest, PlacingAtACanvasPointMovesTheWidgetAndItsChildrenAtOnce) {
    test::UiScene s;
    RectTransform* panel = s.Widget("panel", {0, 0}, {300, 300});
    panel->transform().SetLocalScale({2, 2, 1});
    RectTransform* bar = s.Widget("bar", {10, 0}, {40, 10}, &panel->gameObject());
    RectTransform* fill = s.Widget("fill", {0, 0}, {20, 10}, &bar->gameObject());
    s.ui.Layout();
    bar->SetCanvasPosition({100, 200});
    EXPECT_EQ(bar->PivotPoint(), vec2(100, 200));
    EXPECT_EQ(fill->PivotPoint(), vec2(100, 200));
    // The next layout agrees with what was placed.
    s.ui.Layout();
    EXPECT_EQ(bar->PivotPoint(), vec2(100, 200));
    // The offset from the panel's centre is divided by the panel's scale: (100 - 360) / 2 = -130
    // and (200 - 640) / 2 = -220.
    EXPECT_EQ(bar->anchoredPosition, vec2(-130, -220));
}

TEST(LayoutTest, AWidgetMadeThisFrameLandsWhereItIsPlaced) {
    test::UiScene s;
    RectTransform* holder = s.Widget("healthPanel", {0, 0}, {720, 1280});
    s.ui.Layout();
    // Made after the layout, so no pass has placed the bar yet when SetCanvasPosition() is called
    // on it.
    RectTransform* bar = s.Widget("bar", {0, 0}, {80, 10}, &holder->gameObject());
    bar->SetCanvasPosition({500, 300});
    EXPECT_EQ(bar->PivotPoint(), vec2(500, 300));
    s.ui.Layout();
    EXPECT_EQ(bar->PivotPoint(), vec2(500, 300));
}

TEST(LayoutTest, ScreenPointsBecomeLocalPointsOfARectangle) {
    test::UiScene s;
    RectTransform* stick = s.Widget("stick", {0, -300}, {400, 400});
    stick->transform().SetLocalScale({0.5f, 0.5f, 1});
    s.ui.Layout();
    vec2 local;
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*stick, test::UiScene::Px(50, -300), local));
    // The point is 50 units right of the pivot, and undoing the scale of 0.5 gives 100.
    EXPECT_EQ(local, vec2(100, 0));
    stick->transform().SetLocalScale({0, 0, 0});
    s.ui.Layout();
    // A zero scale cannot be undone, so the call reports failure instead of a point.
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*stick, test::UiScene::Px(50, -300), local));
}

} // namespace
