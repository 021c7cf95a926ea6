// Pointers on the interface: what a press hits, what a button does with it, and what handlers hear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Feeds touches and mouse events to a scene's input, runs frames, and checks what the interface
// hit and who was told. Input is queued first and takes effect in the next Frame(), so each step
// of a gesture is followed by one before anything is checked. Raycast() instead answers from the
// last layout, which is why tests that call it directly run Layout() after building or reordering
// widgets. Clicks are gathered in the fixture, raw handler calls in the recorder.
struct Recorder : Component, IPointerHandler {
    std::vector<std::string> events;
    void OnPointerDown(const PointerEvent& e) override { events.push_back("down"); }
    void OnDrag(const PointerEvent& e) override {
        events.push_back("drag " + std::to_string(int(e.position.x)) + " from " +
                         std::to_string(int(e.pressPosition.x)));
    }
    void OnPointerUp(const PointerEvent& e) override { events.push_back("up"); }
};

class PointerTest : public ::testing::Test {
protected:
    test::UiScene s;
    int clicks = 0;
    // Gives the button an Image as well, the graphic that pointers hit. The listener copies the
    // name but reaches the counters through the fixture, which outlives the test body.
    Button* MakeButton(const std::string& name, vec2 centre, vec2 size, GameObject* parent = nullptr) {
        RectTransform* rt = s.Widget(name, centre, size, parent);
        s.With<Image>(rt);
        Button* b = s.With<Button>(rt);
        b->onClick.AddListener([this, name](GameObject*) { ++clicks, clicked.push_back(name); });
        return b;
    }
    // Button names in the order they were clicked; clicks holds just the count.
    std::vector<std::string> clicked;
    void Tap(vec2 at) {
        s.input.TouchDown(1, at);
        // Press and release get a frame each, so the interface sees the pointer held before it is
        // let go.
        s.Frame();
        s.input.TouchUp(1, at);
        s.Frame();
    }
};

TEST_F(PointerTest, TheLastDrawnWidgetUnderThePointerIsHit) {
    // Two overlapping buttons; the later sibling draws on top. A child draws over its parent.
    Button* back = MakeButton("back", {0, 0}, {200, 200});
    Button* front = MakeButton("front", {50, 0}, {200, 200});
    RectTransform* badge = s.Widget("badge", {-40, 0}, {20, 20}, &front->gameObject());
    s.With<Image>(badge);
    s.ui.Layout();
    // From the screen centre, back covers x -100 to 100, front -50 to 150, and the badge 0 to 20
    // (50 - 40, give or take 10). So -80 is on back alone, 40 is on both buttons, and 10 is on all
    // three.
    EXPECT_EQ(s.ui.Raycast(test::UiScene::Px(-80, 0)), &back->gameObject());
    EXPECT_EQ(s.ui.Raycast(test::UiScene::Px(40, 0)), &front->gameObject());
    EXPECT_EQ(s.ui.Raycast(test::UiScene::Px(10, 0)), &badge->gameObject());
    EXPECT_EQ(s.ui.Raycast(test::UiScene::Px(300, 300)), nullptr);

    // A press on the badge (no button of its own) clicks the button it sits on.
    Tap(test::UiScene::Px(10, 0));
    EXPECT_EQ(clicked, std::vector<std::string>{"front"});

    // Back now draws over front and over front's badge too, since a child goes with its parent in
    // the order. The same tap at 10 therefore changes its target.
    back->transform().SetAsLastSibling();
    s.ui.Layout();
    EXPECT_EQ(s.ui.Raycast(test::UiScene::Px(40, 0)), &back->gameObject());
    Tap(test::UiScene::Px(10, 0));
    EXPECT_EQ(clicked, (std::vector<std::string>{"front", "back"}));
}

TEST_F(PointerTest, OnlyActiveRaycastTargetsCount) {
    Button* button = MakeButton("button", {0, 0}, {200, 200});
    RectTransform* label = s.Widget("label", {0, 0}, {200, 200}); // drawn over the button
    // The text lies over the button and is drawn, but lets the pointer through.
    s.With<Text>(label)->text = "PLAY";
    RectTransform* glass = s.Widget("glass", {0, 0}, {200, 200});
    s.With<Image>(glass)->raycastTarget = false;
    RectTransform* hiddenPanel = s.Widget("hidden", {0, 0}, {200, 200});
    s.With<Image>(hiddenPanel);
    hiddenPanel->gameObject().SetActive(false);
    s.ui.Layout();
    EXPECT_EQ(s.ui.Raycast(test::UiScene::Px(0, 0)), &button->gameObject());
    // As the last sibling it is drawn on top, so once active it takes the hit from the button.
    hiddenPanel->gameObject().SetActive(true);
    s.ui.Layout();
    EXPECT_EQ(s.ui.Raycast(test::UiScene::Px(0, 0)), &hiddenPanel->gameObject());
}

TEST_F(PointerTest, AButtonShowsPressedWhileHeldAndClicksOnReleaseOverItself) {
    Button* b = MakeButton("play", {0, 0}, {200, 100});
    s.input.TouchDown(1, test::UiScene::Px(0, 0));
    s.Frame();
    EXPECT_TRUE(b->pressed);
    EXPECT_EQ(clicks, 0);
    // Sliding off drops the pressed look; coming back restores it.
    s.input.TouchMove(1, test::UiScene::Px(0, 300));
    s.Frame();
    EXPECT_FALSE(b->pressed);
    s.input.TouchMove(1, test::UiScene::Px(10, 0));
    s.Frame();
    EXPECT_TRUE(b->pressed);
    s.input.TouchUp(1, test::UiScene::Px(10, 0));
    s.Frame();
    EXPECT_FALSE(b->pressed);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ReleasesThatDoNotCompleteAPressNeverClick) {
    Button* a = MakeButton("a", {-200, 0}, {100, 100});
    MakeButton("b", {200, 0}, {100, 100});
    struct Case {
        const char* what;
        vec2 down, up;
        bool cancel;
    };
    const Case cases[] = {
        {"released off the button", test::UiScene::Px(-200, 0), test::UiScene::Px(0, 0), false},
        {"released over another button", test::UiScene::Px(-200, 0), test::UiScene::Px(200, 0), false},
        {"pressed elsewhere, released over it", test::UiScene::Px(0, 0), test::UiScene::Px(-200, 0), false},
        {"touch cancelled", test::UiScene::Px(-200, 0), test::UiScene::Px(-200, 0), true},
    };
    // The cases share one scene and one click count, so a press left over from one case would show
    // up in the next.
    for (const Case& c : cases) {
        s.input.TouchDown(1, c.down);
        s.Frame();
        // Move and release arrive in the same frame, so the release has to be judged where the
        // finger ended, not where it was last seen.
        s.input.TouchMove(1, c.up);
        c.cancel ? s.input.TouchCancel(1) : s.input.TouchUp(1, c.up);
        s.Frame();
        // One more idle frame, to catch a click that comes late.
        s.Frame();
        EXPECT_EQ(clicks, 0) << c.what;
        EXPECT_FALSE(a->pressed) << c.what;
    }
}

TEST_F(PointerTest, ANonInteractableButtonNeitherPressesNorClicksButStillBlocks) {
    Button* b = MakeButton("buy", {0, 0}, {200, 100});
    b->interactable = false;
    s.input.TouchDown(1, test::UiScene::Px(0, 0));
    s.Frame();
    EXPECT_FALSE(b->pressed);
    // The button ignores the press, yet its rectangle still counts as interface under the finger.
    EXPECT_TRUE(s.ui.IsPointerOverGameObject(1));
    s.input.TouchUp(1, test::UiScene::Px(0, 0));
    s.Frame();
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    Tap(test::UiScene::Px(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AButtonHiddenWhileHeldIsLetGoWithoutAClick) {
    Button* b = MakeButton("pause", {0, 0}, {200, 100});
    s.input.TouchDown(1, test::UiScene::Px(0, 0));
    s.Frame();
    ASSERT_TRUE(b->pressed);
    b->gameObject().SetActive(false);
    s.Frame();
    EXPECT_FALSE(b->pressed);
    // Back on before the release, at the very spot that was pressed: the press was dropped in the
    // frame when the button was hidden, and showing it again does not revive it.
    b->gameObject().SetActive(true);
    s.input.TouchUp(1, test::UiScene::Px(0, 0));
    s.Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, HandlersHearDownDragsAndUpEvenWhenTheFingerLeavesTheirRectangle) {
    RectTransform* area = s.Widget("stick", {0, 0}, {100, 100});
    // No Image is added here; the recorder still has to receive the press.
    auto* rec = s.With<Recorder>(area);
    s.input.TouchDown(2, test::UiScene::Px(0, 0));
    s.Frame();
    s.Frame(); // resting: no drag
    s.input.TouchMove(2, test::UiScene::Px(200, 0));
    s.Frame();
    s.input.TouchUp(2, test::UiScene::Px(200, 0));
    s.Frame();
    // Positions are screen pixels: the press is at 720 / 2 = 360 and the drag ends at 360 + 200,
    // well outside the area's half width of 50. The resting frame and the release add no drag of
    // their own.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "drag 560 from 360", "up"}));
}

TEST_F(PointerTest, ThePointerIsOverTheInterfaceOnlyWhileAFingerIsOnAnElement) {
    MakeButton("button", {0, 0}, {100, 100});
    s.Frame();
    EXPECT_FALSE(s.ui.IsPointerOverGameObject());
    s.input.MouseButton(true, test::UiScene::Px(0, 0));
    s.Frame();
    EXPECT_TRUE(s.ui.IsPointerOverGameObject());
    EXPECT_TRUE(s.ui.IsPointerOverGameObject(0));
    // The mouse answers as pointer 0; an id that is not down is over nothing.
    EXPECT_FALSE(s.ui.IsPointerOverGameObject(3));
    // The button is still held, so it is the position alone that ends the hit.
    s.input.MouseMove(test::UiScene::Px(300, 0));
    s.Frame();
    EXPECT_FALSE(s.ui.IsPointerOverGameObject(0));
    s.input.TouchDown(4, test::UiScene::Px(0, 0)); // a real finger takes over
    s.Frame();
    EXPECT_TRUE(s.ui.IsPointerOverGameObject(4));
}

} // namespace
