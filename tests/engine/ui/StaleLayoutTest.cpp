// The interface lays out again only what moved: after every kind of change a widget can go
// through, its rectangle, what a pointer hits and what is drawn must be what a layout of every
// rectangle from scratch gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Canvases.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiWalk.h"
#include "engine/ui/WorldAnchor.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Changes a running interface in many ways, lets it update by its own partial layout, then
// compares the result with a full layout and a fresh draw list. Most of the checking goes through
// ExpectAsLaidOutFromScratch(), backed by a raycast at a point where the old and the new state
// give different answers. The order is change, Frame() or Layout(), then compare, since the
// comparison itself lays everything out again and would hide a stale rectangle from later checks.
// The last tests cover the canvas order and scene order that drawing relies on.
struct ScreenSize { // restores the headless portrait screen after a test that changes it
    ~ScreenSize() { Screen::width = 720, Screen::height = 1280; }
};

// Runs `act` in its object's next update, once: a change made in the middle of a frame.
struct MidFrame : Component {
    // Empty when there is nothing to do, which OnUpdate() accepts.
    std::function<void()> act;
    void OnUpdate() override {
        // The function is taken out before it is called, so it runs once, and the temporary keeps
        // it alive through the call even if the change sets act again.
        if (act) std::exchange(act, nullptr)();
    }
};

// Every shown rectangle where a layout from scratch puts it (a switched-off one keeps what it had
// when last shown), and the draw list as a walk of the whole tree lists it.
void ExpectAsLaidOutFromScratch(test::UiScene& s, const std::string& what) {
    // The values as the partial layout left them. They are copied because the full layout writes
    // into the same RectTransform objects.
    struct Laid {
        RectTransform* rect;
        vec2 min, size, scale;
    };
    std::vector<Laid> before;
    // Has to come before the full layout below, or the comparison would set the new values against
    // themselves.
    for (RectTransform* rt : s.world.FindObjectsOfType<RectTransform>())
        before.push_back({rt, rt->rectMin, rt->rectSize, rt->canvasScale});
    // Starts at each root canvas and recomputes everything under it from the canvas frame,
    // whatever had or had not changed.
    for (Canvas* canvas : RootCanvases(s.world)) LayoutChildren(canvas->transform(), CanvasFrame(*canvas));
    for (const Laid& l : before) {
        // Compared without a tolerance: both routes must arrive at the very same floats.
        EXPECT_EQ(l.min, l.rect->rectMin) << what << ": " << l.rect->gameObject().Path();
        EXPECT_EQ(l.size, l.rect->rectSize) << what << ": " << l.rect->gameObject().Path();
        EXPECT_EQ(l.scale, l.rect->canvasScale) << what << ": " << l.rect->gameObject().Path();
    }
    // Built after the full layout, so its rectangles are the fresh ones, while drawList() below
    // still holds what the last frame made.
    UiDrawList scratch;
    BuildDrawList(s.world, scratch);
    const auto& drawn = s.ui.drawList().items;
    // A different length stops this helper here, which keeps the index below in range for both
    // lists. The calling test carries on.
    ASSERT_EQ(drawn.size(), scratch.items.size()) << what;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const UiDrawItem& a = drawn[i];
        const UiDrawItem& b = scratch.items[i];
        EXPECT_TRUE(a.kind == b.kind && a.min == b.min && a.size == b.size && a.color == b.color &&
                    a.shape == b.shape && a.fillMethod == b.fillMethod && a.fillAmount == b.fillAmount &&
                    a.text == b.text && a.fontSize == b.fontSize && a.alignment == b.alignment &&
                    a.bold == b.bold)
            << what << ": item " << i;
    }
}

// Two panels side by side, a button in the left one with a label over it, and a bar in the right.
struct Hud {
    // Declared first because the initialisers below use it; in the same way each panel comes
    // before the widgets created under it.
    test::UiScene s;
    // From the screen centre the left panel covers x -250 to -50 and the right one 50 to 250, both
    // y -100 to 100. The button covers -180 to -120 by -30 to 30, the bar 100 to 200 by -60 to
    // -40. The probe points in the tests are chosen against these ranges.
    RectTransform* left = s.Widget("left", {-150, 0}, {200, 200});
    RectTransform* right = s.Widget("right", {150, 0}, {200, 200});
    RectTransform* button = s.Widget("button", {0, 0}, {60, 60}, &left->gameObject());
    RectTransform* label = s.Widget("label", {0, 0}, {40, 20}, &button->gameObject());
    RectTransform* bar = s.Widget("bar", {0, -50}, {100, 20}, &right->gameObject());
    // On an object of its own outside the canvas, so it can destroy or switch off the canvas from
    // its update.
    MidFrame* midFrame = s.world.CreateObject("director")->AddComponent<MidFrame>();
    Hud() {
        for (RectTransform* rt : {left, right, button, bar}) s.With<Image>(rt);
        s.With<Button>(button);
        s.With<Text>(label)->text = "GO";
        s.With<Slider>(bar)->value(0.5f);
        // Two frames let the building of the scene settle, so that what a test sees afterwards
        // comes from its own change.
        s.Frame();
        s.Frame();
    }
    // Answers from the last layout and does not run one, so a stale rectangle shows up as a wrong
    // hit.
    GameObject* Hit(vec2 canvasPointFromCentre) const {
        return s.ui.Raycast(test::UiScene::Px(canvasPointFromCentre.x, canvasPointFromCentre.y));
    }
};

TEST(StaleLayoutTest, EveryChangeIsSeenByTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(Hud&)> change;
        vec2 probe;            // canvas point from the screen centre, after the change
        const char* hits;      // the object a pointer there hits, nullptr for none
        bool midFrame = false; // also drawn as it stands in the frame of the change
    };
    const Case cases[] = {
        {"a rectangle moved",
         [](Hud& h) {
             // The probe at y 70 is outside the old button, which ended at 30; a stale rectangle
             // would give the left panel.
             h.button->anchoredPosition = {0, 70};
         },
         {-150, 70},
         "button"},
        {"a rectangle grown",
         [](Hud& h) {
             // Half of 180 is 90, so the probe at y 80 is inside only after the growth.
             h.button->sizeDelta = {180, 180};
         },
         {-150, 80},
         "button"},
        {"a rectangle's anchors stretched",
         [](Hud& h) {
             h.bar->anchorMin = {0, 0};
             h.bar->anchorMax = {1, 1};
             // With no extra size the bar is as large as its panel, 200 x 200, but it keeps its
             // offset of -50 and covers y -150 to 50. The probe at 40 is just inside.
             h.bar->sizeDelta = {0, 0};
         },
         {150, 40},
         "bar"},
        {"a rectangle's pivot moved",
         [](Hud& h) {
             // The pivot point stays at (150, -50) and the bar now hangs right and down from it,
             // over x 150 to 250 and y -70 to -50. The probe at y -65 was below the old bar.
             h.bar->pivot = {0, 1};
         },
         {195, -65},
         "bar"},
        {"an object scaled",
         [](Hud& h) {
             // The panel's half height becomes 100 * 0.25 = 25 and the button's 30 * 0.25 = 7.5,
             // so a probe 20 above the centre passes from the button to the panel.
             h.left->transform().SetLocalScale({0.25f, 0.25f, 1});
         },
         {-150, 20},
         "left"},
        {"a parent moved, its children follow",
         [](Hud& h) {
             // Only the panel's fields change; the button has to be found 300 higher although
             // nothing on it was touched.
             h.left->anchoredPosition = {-150, 300};
         },
         {-150, 300},
         "button"},
        {"a widget reparented",
         [](Hud& h) { h.button->transform().SetParent(&h.right->transform(), false); },
         {150, 0},
         "button"},
        {"a sibling's child became its own sibling's child",
         [](Hud& h) {
             // The walk visits the same objects in the same order; only the nesting tells.
             h.right->transform().SetParent(&h.left->transform(), false);
         },
         {0, -50},
         "bar"},
        {"a widget switched off", [](Hud& h) { h.button->gameObject().SetActive(false); }, {-150, 0}, "left"},
        {"a panel switched off with its children",
         [](Hud& h) { h.left->gameObject().SetActive(false); },
         {-150, 0},
         nullptr},
        {"siblings reordered",
         [](Hud& h) {
             // Right now covers x -200 to 0, so the probe at -60 lies in both panels and the
             // drawing order alone decides.
             h.right->anchoredPosition = {-100, 0}; // under the left panel's right half
             h.left->transform().SetAsLastSibling();
         },
         {-60, 0},
         "left"},
        {"a widget made under a panel",
         [](Hud& h) {
             // Its centre ends up at 150 + 60 = 210 and 60 high, inside the right panel. It is hit
             // although it is the first sibling there, because children draw over their parent.
             GameObject* badge = h.s.world.CreateObject("badge", &h.right->transform());
             badge->transform().SetAsFirstSibling();
             auto* rt = badge->AddComponent<RectTransform>();
             rt->anchoredPosition = {60, 60};
             rt->sizeDelta = {30, 30};
             badge->AddComponent<Image>();
         },
         {210, 60},
         "badge"},
        {"a widget destroyed", [](Hud& h) { h.s.world.Destroy(&h.button->gameObject()); }, {-150, 0}, "left"},
        {"an image taken off",
         [](Hud& h) { h.s.world.Destroy(h.right->GetComponent<Image>()); },
         {150, 50},
         nullptr},
        {"a rectangle taken off the button's label",
         [](Hud& h) { h.s.world.Destroy(h.label); },
         {-150, 0},
         "button"},
        {"a label given an image",
         [](Hud& h) { h.label->gameObject().AddComponent<Image>()->color = Color::Red(); },
         {-150, 0},
         "label"},
        {"a canvas made in the middle of the frame",
         [](Hud& h) {
             // Runs inside the Frame() call that follows, while the Hud it refers to is still
             // alive.
             h.midFrame->act = [&h] {
                 Canvas* overlay = h.s.world.CreateObject("overlay")->AddComponent<Canvas>();
                 // Above the scene's own canvas, which has order 0, so the curtain covers the
                 // button.
                 overlay->sortOrder = 1;
                 GameObject* curtain = h.s.world.CreateObject("curtain", &overlay->transform());
                 curtain->AddComponent<RectTransform>()->sizeDelta = {720, 1280};
                 curtain->AddComponent<Image>()->color = Color::Black();
             };
         },
         {-150, 0},
         "curtain",
         true},
        {"a canvas destroyed in the middle of the frame",
         [](Hud& h) { h.midFrame->act = [&h] { h.s.world.DestroyImmediate(h.s.canvasObject); }; },
         {-150, 0},
         nullptr,
         true},
        {"a canvas switched off in the middle of the frame",
         [](Hud& h) { h.midFrame->act = [&h] { h.s.canvas->enabled(false); }; },
         {-150, 0},
         nullptr,
         true},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so no change builds on an earlier one.
        Hud h;
        c.change(h);
        h.s.Frame();
        // Checked before the second frame, which could otherwise repair a canvas change that the
        // first one missed.
        if (c.midFrame) ExpectAsLaidOutFromScratch(h.s, std::string(c.what) + ", that frame");
        h.s.Frame(); // destroys happen at the end of a frame
        ExpectAsLaidOutFromScratch(h.s, c.what);
        GameObject* hit = h.Hit(c.probe);
        // The word "nothing" stands in for a null hit on both sides, so a failure prints readable
        // names.
        EXPECT_EQ(hit ? hit->name() : "nothing", c.hits ? c.hits : "nothing") << c.what;
    }
}

TEST(StaleLayoutTest, ASwitchedOffWidgetComesBackWhereItNowBelongs) {
    ScreenSize restore;
    struct Case {
        const char* what;
        std::function<void(Hud&)> whileOff;
        vec2 probe; // where the button is once it is back on, canvas units from the screen centre
    };
    const Case cases[] = {
        {"it moved",
         [](Hud& h) {
             h.button->anchoredPosition = {0, 70};
         },
         {-150, 70}},
        {"its panel moved",
         [](Hud& h) {
             h.left->anchoredPosition = {-150, 300};
         },
         {-150, 300}},
        {"it moved to the other panel",
         [](Hud& h) { h.button->transform().SetParent(&h.right->transform(), false); },
         {150, 0}},
        {"it was given a child",
         [](Hud& h) {
             h.s.Widget("child", {0, 0}, {10, 10}, &h.button->gameObject());
         },
         {-150, 20}},
        {"the window grew", [](Hud&) { Screen::width = 1440, Screen::height = 2560; }, {-150, 0}},
    };
    // The widget is off for a frame before the change and for two after it, so the interface has
    // every chance to forget it. A single frame after it is switched on must be enough to place it
    // from the current state.
    for (const Case& c : cases) {
        Hud h;
        h.button->gameObject().SetActive(false);
        h.s.Frame();
        c.whileOff(h);
        h.s.Frame();
        h.s.Frame();
        h.button->gameObject().SetActive(true);
        h.s.Frame();
        ExpectAsLaidOutFromScratch(h.s, c.what);
        float scale = h.s.canvas->scale;
        vec2 middle{Screen::width / 2.0f, Screen::height / 2.0f};
        // The probe is scaled by hand because the window may have grown: at 1440 x 2560 the scale
        // is 2, so the button is looked for at x 720 - 150 * 2 = 420.
        EXPECT_EQ(h.s.ui.Raycast(middle + c.probe * scale), &h.button->gameObject()) << c.what;
        // The guard acts only when the test ends; this gives the next case a portrait screen.
        Screen::width = 720, Screen::height = 1280;
    }
}

// No Frame() runs between the steps, and they add up: the offset of (0, 70) set first carries over
// to the other panel, which is why the button is then looked for at (150, 70). Switching that
// panel off takes the button with it.
TEST(StaleLayoutTest, ALayoutInTheMiddleOfAFrameSeesChangesAtOnce) {
    Hud h;
    h.button->anchoredPosition = {0, 70};
    h.s.ui.Layout();
    EXPECT_EQ(h.Hit({-150, 70}), &h.button->gameObject());
    h.button->transform().SetParent(&h.right->transform(), false);
    h.s.ui.Layout();
    EXPECT_EQ(h.Hit({150, 70}), &h.button->gameObject());
    h.right->gameObject().SetActive(false);
    h.s.ui.Layout();
    EXPECT_EQ(h.Hit({150, 70}), nullptr);
}

TEST(StaleLayoutTest, AWindowResizeReachesEveryRectangle) {
    ScreenSize restore;
    // One scene lives through all the sizes, so each case starts from the layout of the one
    // before.
    Hud h;
    struct Case {
        int width, height;
        float match;
    };
    // The second case changes only the height and the third only the match value, so neither can
    // count on a change of width to set off the layout.
    const Case cases[] = {
        {1080, 1920, 0}, {1080, 2340, 0}, {1080, 2340, 1}, {720, 1280, 0.5f}, {360, 640, 0}};
    for (const Case& c : cases) {
        Screen::width = c.width, Screen::height = c.height;
        h.s.canvas->matchWidthOrHeight = c.match;
        h.s.Frame();
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        ExpectAsLaidOutFromScratch(h.s, what);
        // The button sits 150 canvas units left of the middle of the window, whatever its size.
        vec2 middle{c.width / 2.0f, c.height / 2.0f};
        // At 1080 x 1920 the scale is 1.5, so the point is x 540 - 225 = 315.
        GameObject* hit = h.s.ui.Raycast(middle + vec2(-150 * h.s.canvas->scale, 0));
        EXPECT_EQ(hit ? hit->name() : "nothing", "button") << what;
    }
}

TEST(StaleLayoutTest, ManyFramesOfSmallChangesStayInStep) {
    // A panel of bars, some moving, some switching, some coming and going, as a battle's HUD does.
    test::UiScene s;
    RectTransform* panel = s.Widget("healthPanel", {0, 0}, {720, 1280});
    std::vector<RectTransform*> bars;
    std::vector<GameObject*> made;
    // Bars stand 40 apart and are 30 wide, with x from -240 to 200, so they start without
    // overlapping.
    for (int i = 0; i < 12; ++i) {
        RectTransform* bar =
            s.Widget("bar" + std::to_string(i), {i * 40.0f - 240, 0}, {30, 10}, &panel->gameObject());
        s.With<Image>(bar);
        s.With<Text>(s.Widget("hp", {0, 12}, {30, 10}, &bar->gameObject()))->text = std::to_string(i);
        bars.push_back(bar);
    }
    for (int frame = 0; frame < 40; ++frame) {
        // Since 7 and 12 share no factor, twelve frames in a row reach twelve different bars.
        // Together with the five actions, no pair of bar and action comes up twice in the 40
        // frames.
        RectTransform* bar = bars[static_cast<size_t>(frame * 7 % 12)];
        switch (frame % 5) {
        case 0:
            bar->anchoredPosition.y += 25;
            break;
        case 1:
            bar->gameObject().SetActive(!bar->gameObject().activeSelf());
            break;
        case 2:
            // Changes the drawing order without moving any rectangle.
            bar->transform().SetAsFirstSibling();
            break;
        case 3:
            // The argument asks for inactive objects too. It is needed: frame 1 switches bar 7
            // off, and frame 13 comes back to it here (13 * 7 % 12 = 7).
            bar->GetComponentInChildren<Text>(true)->text += "!";
            break;
        case 4: {
            RectTransform* rt = s.Widget("made", {frame * 10.0f - 200, -300}, {20, 20}, &panel->gameObject());
            s.With<Image>(rt);
            // Put in front of the existing siblings, so the draw items after it all shift.
            rt->transform().SetAsFirstSibling();
            made.push_back(&rt->gameObject());
            // True on every second pass through this action. Two are made for each one destroyed,
            // oldest first, so 8 are made, 4 are destroyed and the panel keeps growing.
            if (frame % 10 == 9) {
                s.world.DestroyImmediate(made.front());
                made.erase(made.begin());
            }
            break;
        }
        }
        s.Frame();
        // Checked after each frame, so a failure names the first step that went wrong.
        ExpectAsLaidOutFromScratch(s, "frame " + std::to_string(frame));
    }
}

// Keeps its bar over the tank late in every frame, as the battlefield's health bars do.
struct BarOverTank : Component {
    Ref<Transform> tank;
    // Not owned; it has to be set before the first frame, because OnLateUpdate() uses it without a
    // check.
    RectTransform* bar = nullptr;
    // Placed in the late update, after the tank has been moved for this frame, at a point 4 units
    // above it.
    void OnLateUpdate() override { PlaceAtWorldPoint(*bar, tank->position() + vec3(0, 4, 0)); }
};

TEST(StaleLayoutTest, AWidgetOverAMovingPointIsHitWhereItIsDrawn) {
    test::UiScene s;
    GameObject* camObject = s.world.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>();
    GameObject* tank = s.world.CreateObject("tank");
    RectTransform* panel = s.Widget("healthPanel", {0, 0}, {720, 1280});
    RectTransform* bar = s.Widget("bar", {0, 0}, {80, 20}, &panel->gameObject());
    s.With<Image>(bar);
    RectTransform* fill = s.Widget("fill", {0, 0}, {70, 10}, &bar->gameObject());
    s.With<Image>(fill)->fillMethod = FillMethod::Horizontal;
    auto* follower = tank->AddComponent<BarOverTank>();
    follower->tank = &tank->transform();
    follower->bar = bar;
    for (int frame = 0; frame < 8; ++frame) {
        // The tank goes from x -6 to 4.5 in steps of 1.5. Its height of -4 cancels the bar's raise
        // of 4, so the followed point stays at y 0.
        tank->transform().SetPosition({frame * 1.5f - 6, -4, 20});
        s.Frame();
        std::string what = "frame " + std::to_string(frame);
        ExpectAsLaidOutFromScratch(s, what);
        // Item 0 is the bar and item 1 its fill, since the panel has no image and adds no item.
        // The middle of what was drawn is then used as the pointer position.
        vec2 drawnAt = s.ui.drawList().items.at(1).min + s.ui.drawList().items.at(1).size * 0.5f;
        EXPECT_EQ(s.ui.Raycast(drawnAt), &fill->gameObject()) << what;
        // The fill sits at offset (0, 0) in the bar, so both pivots must match exactly after the
        // late move.
        EXPECT_EQ(fill->PivotPoint(), bar->PivotPoint()) << what;
    }
}

TEST(StaleLayoutTest, RootCanvasesDrawBySortOrderThenSceneOrder) {
    test::UiScene s; // its canvas "Canvas", sortOrder 0, is the first root object
    auto make = [&](const char* name, int order, Transform* parent = nullptr) {
        Canvas* c = s.world.CreateObject(name, parent)->AddComponent<Canvas>();
        c->sortOrder = order;
        return c;
    };
    Canvas* popup = make("popup", 2);
    make("tied", 0);
    Canvas* under = make("under", -1);
    make("nested", 9, &popup->transform()); // under another canvas: drawn as part of it
    Canvas* off = make("off", 1);
    off->enabled(false);
    auto names = [&] {
        std::vector<std::string> out;
        for (Canvas* c : RootCanvases(s.world)) out.push_back(c->gameObject().name());
        return out;
    };
    // The disabled canvas is left out, and so is the nested one in spite of its high order.
    // "Canvas" and "tied" share order 0 and keep their scene order.
    EXPECT_EQ(names(), (std::vector<std::string>{"under", "Canvas", "tied", "popup"}));
    EXPECT_EQ(Canvas::Main(), s.canvas);
    // Ties follow the scene, even when the scene is rearranged after the canvases switched on.
    s.canvasObject->transform().SetParent(&s.world.CreateObject("holder")->transform());
    EXPECT_EQ(names(), (std::vector<std::string>{"under", "tied", "Canvas", "popup"}));
    // Popup is now the earliest canvas in the scene although it draws last, so the main canvas
    // does not follow the drawing order.
    EXPECT_EQ(Canvas::Main(), popup);
    off->enabled(true);
    under->gameObject().SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"tied", "Canvas", "off", "popup"}));
    // The nested canvas goes with its parent and does not turn up as a root of its own.
    s.world.DestroyImmediate(&popup->gameObject());
    EXPECT_EQ(names(), (std::vector<std::string>{"tied", "Canvas", "off"}));
}

TEST(StaleLayoutTest, AnInterfaceStartedAfterItsCanvasesFindsThem) {
    World world;
    input::InputSystem input{world};
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* badge = world.CreateObject("badge", &canvas->transform());
    badge->AddComponent<RectTransform>()->sizeDelta = {40, 40};
    badge->AddComponent<Image>();
    world.RunFrame(1.0f / 60);
    // The canvas has been on for a whole frame by now, so the interface cannot count on hearing it
    // switch on and has to look for what already exists.
    UiSystem ui(world);
    world.RunFrame(1.0f / 60);
    ASSERT_EQ(ui.drawList().items.size(), 1u);
    EXPECT_EQ(ui.Raycast({360, 640}), badge);
}

TEST(StaleLayoutTest, SceneOrderIsADepthFirstWalk) {
    // The walk is a, a1, a1x, a2, b: a parent comes before its children, and a whole subtree
    // before the next sibling.
    World world;
    GameObject* a = world.CreateObject("a");
    GameObject* a1 = world.CreateObject("a1", &a->transform());
    GameObject* a1x = world.CreateObject("a1x", &a1->transform());
    GameObject* a2 = world.CreateObject("a2", &a->transform());
    GameObject* b = world.CreateObject("b");
    struct Case {
        GameObject *first, *second;
    };
    const Case cases[] = {{a, a1}, {a, a1x}, {a1, a2}, {a1x, a2}, {a2, b}, {a1x, b}, {a, b}};
    for (const Case& c : cases) {
        EXPECT_TRUE(SceneOrderBefore(c.first->transform(), c.second->transform()))
            << c.first->name() << " " << c.second->name();
        // The reverse must be false, and below an object is not before itself. A sort needs both
        // from its comparison.
        EXPECT_FALSE(SceneOrderBefore(c.second->transform(), c.first->transform()))
            << c.second->name() << " " << c.first->name();
    }
    EXPECT_FALSE(SceneOrderBefore(a1->transform(), a1->transform()));
}

} // namespace
