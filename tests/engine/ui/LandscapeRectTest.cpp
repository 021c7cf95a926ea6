// A widget's turned place: taken when the screen turns wider than tall, given back when it turns
// upright again, and taken at once by a widget that comes on while the screen is turned; and the
// canvas that turns its reference rectangle with the window.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/LandscapeRect.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct ScreenSize { // restores the headless portrait screen after the test
    ScreenSize(int w, int h) { Set(w, h); }
    static void Set(int w, int h) { Screen::width = w, Screen::height = h; }
    ~ScreenSize() { Set(720, 1280); }
};

TEST(LandscapeRectTest, AWidgetTakesItsTurnedPlaceWhenTheScreenTurnsAndItsOwnBackWhenItTurnsUpright) {
    ScreenSize screen(720, 1280);
    test::UiScene s;
    s.canvas->screenMatchMode = ScreenMatchMode::ExpandTurned;
    RectTransform* play = s.Widget("Play", {0, -340}, {360, 120});
    auto* turned = s.With<LandscapeRect>(play);
    turned->anchorMin = turned->anchorMax = {1, 0};
    turned->pivot = {1, 0};
    turned->anchoredPosition = {-40, 40};
    turned->sizeDelta = {300, 110};
    struct Step {
        int width, height;
        vec2 min, size; // canvas units, as laid out
    };
    const Step steps[] = {
        {720, 1280, {180, 240}, {360, 120}}, // upright: its own place
        {1280, 720, {940, 40}, {300, 110}},  // turned: the bottom right corner of 1280 x 720
        {844, 390, {1218, 40}, {300, 110}},  // a phone on its side: 1558 units wide at its scale
        {390, 844, {180, 379}, {360, 120}},  // upright again (1558 units high), its own place back
        {1280, 720, {940, 40}, {300, 110}},  // and turned once more
    };
    for (const Step& step : steps) {
        ScreenSize::Set(step.width, step.height);
        s.Frame();
        s.ui.Layout();
        EXPECT_NEAR(play->rectMin.x, step.min.x, 1) << step.width << "x" << step.height;
        EXPECT_NEAR(play->rectMin.y, step.min.y, 1) << step.width << "x" << step.height;
        EXPECT_EQ(play->rectSize, step.size) << step.width << "x" << step.height;
    }
    // A panel opened while the screen is turned opens in its turned place.
    RectTransform* later = s.Widget("Later", {0, 0}, {100, 100});
    later->gameObject().SetActive(false);
    auto* laterTurned = s.With<LandscapeRect>(later);
    laterTurned->sizeDelta = {500, 80};
    later->gameObject().SetActive(true);
    s.ui.Layout();
    EXPECT_EQ(later->rectSize, vec2(500, 80));
}

TEST(LandscapeRectTest, TheTurnedCanvasKeepsAPhonesSizesAndHoldsTheTurnedReferenceInASquarishWindow) {
    Canvas canvas;
    canvas.screenMatchMode = ScreenMatchMode::ExpandTurned;
    struct Case {
        vec2 window;
        float scale; // window pixels per canvas unit
    };
    const Case cases[] = {
        {{720, 1280}, 1},              // the reference
        {{390, 844}, 390.0f / 720},    // an upright phone: 720 units across
        {{844, 390}, 390.0f / 720},    // turned: 720 units high, as upright across
        {{1280, 720}, 1},              // a landscape window: 1280 x 720 units
        {{900, 800}, 900.0f / 1280},   // squarish and wider: the whole 1280 x 720 still fits across
        {{768, 1024}, 1024.0f / 1280}, // a tablet upright: the whole 720 x 1280 fits its height
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CanvasScaleFor(canvas, c.window), c.scale) << c.window.x << "x" << c.window.y;
}

} // namespace
