// The screen's layers: the regions at portrait and landscape sizes and inside the safe area, the
// canvas that keeps the sizes of the shorter side when a phone is turned, and the free area that
// shows only the world-anchored widgets lying wholly inside it.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/ScreenRegion.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct ScreenSize { // restores the headless portrait screen and its safe area after the test
    ScreenSize(int w, int h) { Screen::width = w, Screen::height = h; }
    ~ScreenSize() {
        Screen::width = 720, Screen::height = 1280;
        Screen::safeLeft = Screen::safeRight = Screen::safeTop = Screen::safeBottom = 0;
    }
};

TEST(ScreenRegionTest, RegionsTileThePortraitAndTheLandscapeScreenInsideTheSafeArea) {
    ScreenRegionSizes sizes; // top 184, side 124, bottom 400; landscape top 130, corners 380 x 300
    RegionRect portrait{{0, 0}, {720, 1280}};
    struct Case {
        ScreenRegionKind kind;
        RegionRect safe;
        RegionRect expected;
    };
    RegionRect landscape{{0, 0}, {1560, 720}};
    RegionRect notched{{40, 30}, {720, 1230}};
    const Case cases[] = {
        {ScreenRegionKind::TopBar, portrait, {{0, 1096}, {720, 1280}}},
        {ScreenRegionKind::SideColumn, portrait, {{0, 400}, {124, 1096}}},
        {ScreenRegionKind::BottomControls, portrait, {{0, 0}, {720, 400}}},
        {ScreenRegionKind::FreeArea, portrait, {{124, 400}, {720, 1096}}},
        {ScreenRegionKind::Panels, portrait, portrait},
        {ScreenRegionKind::TopBar, landscape, {{0, 590}, {1560, 720}}},
        {ScreenRegionKind::FreeArea, landscape, {{380, 0}, {1180, 590}}},
        {ScreenRegionKind::SideColumn, landscape, {{0, 300}, {124, 590}}},
        {ScreenRegionKind::TopBar, notched, {{40, 1046}, {720, 1230}}},
        {ScreenRegionKind::FreeArea, notched, {{164, 430}, {720, 1046}}},
    };
    for (const Case& c : cases) {
        RegionRect r = RegionIn(c.kind, c.safe, sizes);
        EXPECT_EQ(r.min, c.expected.min) << static_cast<int>(c.kind);
        EXPECT_EQ(r.max, c.expected.max) << static_cast<int>(c.kind);
        EXPECT_TRUE(c.safe.Contains(r));
    }
    // Controls down the right edge only: the free area takes the left corner, right of the side column.
    ScreenRegionSizes rightOnly = sizes;
    rightOnly.landscapeLeftCorner = 0;
    rightOnly.landscapeCorner = 300;
    RegionRect free = RegionIn(ScreenRegionKind::FreeArea, landscape, rightOnly);
    EXPECT_EQ(free.min, vec2(124, 0));
    EXPECT_EQ(free.max, vec2(1260, 590));
    // Portrait, no region overlaps another.
    const ScreenRegionKind parts[] = {ScreenRegionKind::TopBar, ScreenRegionKind::SideColumn,
                                      ScreenRegionKind::BottomControls, ScreenRegionKind::FreeArea};
    for (ScreenRegionKind a : parts)
        for (ScreenRegionKind b : parts)
            if (a != b) {
                EXPECT_FALSE(RegionIn(a, portrait, sizes).Overlaps(RegionIn(b, portrait, sizes)));
            }
}

TEST(ScreenRegionTest, ATurnedPhoneKeepsTheSizesOfItsShorterSide) {
    Canvas canvas;
    canvas.screenMatchMode = ScreenMatchMode::ShorterSide;
    EXPECT_FLOAT_EQ(CanvasScaleFor(canvas, {390, 844}), 390.0f / 720);
    EXPECT_FLOAT_EQ(CanvasScaleFor(canvas, {844, 390}), 390.0f / 720);
    EXPECT_FLOAT_EQ(CanvasScaleFor(canvas, {1280, 720}), 1.0f);
    canvas.screenMatchMode = ScreenMatchMode::Expand; // the whole 720 x 1280 shrunk into 720 high
    EXPECT_FLOAT_EQ(CanvasScaleFor(canvas, {1280, 720}), 720.0f / 1280);
}

TEST(ScreenRegionTest, TheFreeAreaShowsOnlyTheWidgetsWhollyInsideItAndTheSafeAreaMovesIt) {
    ScreenSize size(720, 1280);
    Screen::safeTop = 50;
    test::UiScene s;
    RectTransform* free = s.Widget("Free", {0, 0}, {0, 0});
    auto* region = s.With<ScreenRegion>(free);
    region->region = ScreenRegionKind::FreeArea;
    region->Place();
    RectTransform* inside = s.Widget("HealthBar", {0, 0}, {100, 20}, &free->gameObject());
    RectTransform* overTheBar = s.Widget("Tag", {0, 0}, {100, 20}, &free->gameObject());
    RectTransform* child = s.Widget("Fill", {0, 0}, {50, 10}, &overTheBar->gameObject());
    for (RectTransform* rt : {inside, overTheBar, child}) s.With<Image>(rt)->raycastTarget = true;
    s.ui.Layout();
    EXPECT_EQ(free->rectMin, vec2(124, 400));
    EXPECT_EQ(free->rectSize, vec2(596, 1280 - 50 - 184 - 400));
    overTheBar->SetCanvasPosition({400, 1100}); // under the top bar
    inside->SetCanvasPosition({400, 700});
    s.ui.Layout();
    EXPECT_EQ(s.ui.Raycast({400, 700}), &inside->gameObject());
    EXPECT_EQ(s.ui.Raycast({400, 1100}), nullptr) << "a widget over the top bar is shown";
    overTheBar->SetCanvasPosition({400, 800});
    s.ui.Layout();
    EXPECT_EQ(s.ui.Raycast({400, 800}), &child->gameObject()) << "back inside, it shows again";
}

} // namespace
