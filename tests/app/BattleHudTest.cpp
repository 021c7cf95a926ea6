// The battle screen of the shipped game, as a player meets it: the top bar's level group, the plus
// pop-up out of the balance, the base's upgrade buttons away from the steering thumb with the
// towers' radial bars over the battlefield, the bunker hint and count only once they mean
// something, the off-screen arrows kept off the screen's fixed pieces at every screen size, the
// tutorial pointer's label kept on the screen, and a unit the balance cannot pay for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/Widgets.h"
#include "game/airship/PlayerController.h"
#include "game/bunkers/BunkerController.h"
#include "game/deck/UnitUpgradeBtn.h"
#include "game/enemies/TargetController.h"
#include "game/front/RoadBase.h"
#include "game/hud/RadialBarCircle30.h"
#include "game/panels/UnlockBunkerPopUp.h"
#include "game/progression/PlusPopupController.h"
#include "game/screens/StartScreen.h"
#include "game/sim/SimSession.h"
#include "game/state/GameManager.h"
#include "game/structures/BuidlingController.h"
#include "game/towers/IncomeTowerController.h"
#include "game/towers/UpgradeIconPopUp.h"
#include "game/tutorial/TutorialPointer.h"

#include "tests/app/ShippedGame.h"

namespace {

// Builds the shipped battle screen without a window and reads it back through scene paths. Each
// test makes its own Battle, which prepares a save folder, loads the main scene, presses Play and
// then advances the game by whole simulation frames. Tests change the game through its controllers
// or by moving objects, run at least a frame where the layout has to catch up, and compare labels,
// pictures or rectangles in canvas units. The window size and the controllers' instance pointers
// are shared by the whole process, so a test that changes the size must do so before it builds its
// Battle.
struct Battle {
    // Declared ahead of the runtime, so the save folder exists before the engine starts and is let
    // go only after the engine has been destroyed.
    test::FreshSave save;
    // The seed is fixed so that each run starts from the same random state. The world reference
    // below points into this member, so it has to stay declared after it.
    engine::runtime::Runtime runtime{{.headless = true, .seed = 11}};
    engine::World& world = runtime.world();

    // The main scene from the save folder (a copy of `saveFile` when given), Play pressed.
    explicit Battle(const std::string& saveFile = {}) : save("skyraid-battle-hud") {
        // The copy has to be in place before the scene loads. copy_file throws when the source is
        // missing or the target already exists, so the fresh folder must not hold a
        // PlayerSave.save of its own.
        if (!saveFile.empty())
            std::filesystem::copy_file(std::string(SKYRAID_SOURCE_DIR) + "/" + saveFile,
                                       save.folder / "PlayerSave.save");
        test::Shipped().RegisterScenes(world);
        world.LoadSceneNow("Main");
        Frames(2);
        // A missing button is passed over here and the frames still run; the level group test
        // asserts that the start screen has really gone.
        engine::GameObject* play = world.Find("Canvas/StartPanel/PlayButton");
        if (play) play->GetComponent<engine::ui::Button>()->Click();
        Frames(5);
    }
    void Frames(int n) { runtime.Steps(n, SimSession::kFrameTime); }
    engine::GameObject* Find(const std::string& path) { return world.Find(path); }
    // True only if the object and all its parents are active. A path that finds nothing counts as
    // not shown.
    bool Shown(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // Never fails by itself: a missing object or label gives a text with the path in it, so the
    // comparison that fails names what was not found.
    std::string Text(const std::string& path) {
        engine::GameObject* o = Find(path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : "<no label at " + path + ">";
    }
    std::string Picture(const std::string& path) {
        engine::GameObject* o = Find(path);
        auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "<none>";
    }
    // Each root appends to the same vector, so the result follows the order of the scene tree, not
    // of creation. Inactive objects are taken in too, so callers that want visible ones must
    // filter.
    template <class T> std::vector<T*> All() {
        std::vector<T*> found;
        for (engine::GameObject* root : world.roots()) root->GetComponentsInChildren(found, true);
        return found;
    }
    // Null when the object or its rectangle is missing. Tests use that to assert a piece is there,
    // or to leave out one that a scene lacks.
    engine::ui::RectTransform* Rect(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
    }
};

// A rectangle in canvas units.
struct Box {
    // The lower left and upper right corners, with y growing upward.
    engine::vec2 lo, hi;
    // A copy of the layout at this moment: after something moves, run a frame and take a new box.
    static Box Of(const engine::ui::RectTransform& r) { return {r.rectMin, r.rectMin + r.rectSize}; }
    // The comparisons are strict, so boxes that merely share an edge do not overlap: x from 0 to
    // 10 and x from 10 to 20 fails at 10 < 10.
    bool Overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
    // Edges count as inside, so a box may touch the border of the one around it.
    bool Inside(const Box& o) const {
        return lo.x >= o.lo.x && lo.y >= o.lo.y && hi.x <= o.hi.x && hi.y <= o.hi.y;
    }
};

// The window for one test, put back as it was after.
struct ScreenSize {
    // These initializers run before the constructor's body, so they hold the old size when the
    // body overwrites it.
    int width = engine::Screen::width, height = engine::Screen::height;
    ScreenSize(int w, int h) { engine::Screen::width = w, engine::Screen::height = h; }
    ~ScreenSize() { engine::Screen::width = width, engine::Screen::height = height; }
};

TEST(BattleHudTest, TheLevelGroupLabelsColoursTheLineOfLevelsAndFollowsTheAirshipUpTheField) {
    struct Case {
        const char* save; // none: a new player
        const char* label;
        std::vector<std::string> pictures; // squares 1 to 5
        const char* lost;
    };
    // The second save shows that the line of squares moves along: level 7 would be off a line of
    // five that began at level 1, yet it is expected in the second square with one passed level
    // before it.
    const Case cases[] = {
        {"", "Lv 1", {"LevelCurrent", "LevelFuture", "LevelFuture", "LevelFuture", "LevelFuture"}, "Lv:1"},
        {"docs/scripts/map.save",
         "Lv 7",
         {"LevelPassed", "LevelCurrent", "LevelFuture", "LevelFuture", "LevelFuture"},
         "Lv:7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Battle b(c.save);
        // Also proves that the click on Play in the Battle's constructor took effect.
        ASSERT_TRUE(GameManager::instance && !StartScreen::instance->isShown());
        EXPECT_EQ(b.Text("Canvas/Hud/LevelLabel"), c.label);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(b.Picture("Canvas/Hud/ProgressLine/Square" + std::to_string(i + 1)), c.pictures[i])
                << "square " << i + 1 << " reads "
                << b.Text("Canvas/Hud/ProgressLine/Square" + std::to_string(i + 1) + "/Number");
        EXPECT_FALSE(b.Find("Canvas/Hud/ProgressLine/BattleLevel"))
            << "the level's number shows once, in the label";
        // Read with no battle lost, so the card's text must already be filled in when the level
        // begins.
        EXPECT_EQ(b.Text("Canvas/LosingPanel/Card/Level"), c.lost) << "the losing card names the level";

        // The bar runs from the battlefield's near end to its far end as the airship flies up it.
        auto* bar = b.Find("Canvas/Hud/ProgressLine/LevelBar")->GetComponent<engine::ui::Slider>();
        ASSERT_TRUE(bar && PlayerController::instance);
        EXPECT_LT(bar->minValue, 20.0f);
        EXPECT_GT(bar->maxValue, 140.0f) << "the range is the level's, not a fixed one";
        const float z = PlayerController::instance->transform().position().z;
        // The airship's z is the bar's value directly, held to the range: with a range of 10 to
        // 150, a z of 4 would read 10 and a z of 60 would read 60.
        EXPECT_FLOAT_EQ(bar->value(), std::clamp(z, bar->minValue, bar->maxValue));
        EXPECT_LT(bar->normalizedValue(), 0.3f) << "the airship starts at the near end";
    }
}

TEST(BattleHudTest, WhatTheBalanceGainsPopsUpOutOfItAndIsGoneAfterASecondAndAHalf) {
    Battle b;
    auto popups = [&] { return b.All<PlusPopupController>(); };
    // Counted first so that the checks measure only what this test adds, whatever the scene
    // already holds.
    const size_t already = popups().size();
    GameManager::instance->GetCash(120);
    b.Frames(1);
    std::vector<PlusPopupController*> now = popups();
    ASSERT_EQ(now.size(), already + 1);
    // The newest is taken as the last in tree order; the parent and text checks below confirm that
    // it is the one just made.
    PlusPopupController* popup = now.back();
    EXPECT_EQ(popup->gameObject().transform().parent(),
              &b.Find("Canvas/CurrencyPanels/CashPanel")->transform());
    EXPECT_EQ(popup->gameObject().GetComponent<engine::ui::Text>()->text, "+$120");
    // This and the gain of zero below are judged together by the next count, which must still be
    // just one above the start.
    GameManager::instance->Currency(GameManager::instance->Currency() - 50); // spending pops nothing up
    GameManager::instance->GetCash(0);
    b.Frames(60);
    EXPECT_EQ(popups().size(), already + 1) << "still there after a second";
    // At sixty frames a second the checks fall after 61 and 101 frames, about 1.0 and 1.7 seconds,
    // on either side of the second and a half. The popup pointer must not be used past this point,
    // as its object may be gone.
    b.Frames(40);
    EXPECT_EQ(popups().size(), already) << "gone after a second and a half";
}

TEST(BattleHudTest, TheBasesUpgradeButtonsStandAboveTheStickAndTheTowersBarsFollowTheTowers) {
    Battle b;
    std::vector<IncomeTowerController*> towers = b.All<IncomeTowerController>();
    ASSERT_EQ(towers.size(), 3u) << "the home base's three towers";
    // Each tower's icon sits in the dock, the left tower's in the left place.
    const char* sides[] = {"Left", "Middle", "Right"};
    // Collects the towers' world x in dock order. Strictly rising values prove both the left to
    // right order and that no two buttons share a tower.
    std::vector<float> xs;
    for (const char* side : sides) {
        engine::GameObject* place = b.Find(std::string("Canvas/Hud/BaseUpgrades/Tower") + side + "/Place");
        ASSERT_TRUE(place) << side;
        auto* icon = place->GetComponentInChildren<UpgradeIconPopUp>(true);
        ASSERT_TRUE(icon && icon->tower) << side << " has no upgrade button";
        xs.push_back(icon->tower->transform().position().x);
        EXPECT_FALSE(icon->target) << "a docked button does not follow its tower";
    }
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
    // Above the stick's area, which takes the lower part of the screen.
    auto* stick = b.Find("Canvas/Hud/Stick")->GetComponent<engine::ui::RectTransform>();
    for (const char* side : sides) {
        auto* slot = b.Find(std::string("Canvas/Hud/BaseUpgrades/Tower") + side)
                         ->GetComponent<engine::ui::RectTransform>();
        // The slot may dip up to 4 canvas units into the stick's area: with the stick's top at
        // 400, a slot starting at 396 passes and one at 395 fails. Only heights are compared, so
        // this holds wherever the two stand sideways.
        EXPECT_GE(slot->rectMin.y + 4, stick->rectMin.y + stick->rectSize.y) << side << " overlaps the stick";
    }
    // The towers' radial bars stand over the battlefield, each following its tower and filling.
    std::vector<RadialBarCircle30*> bars = b.All<RadialBarCircle30>();
    ASSERT_GE(bars.size(), 3u);
    for (IncomeTowerController* tower : towers) {
        RadialBarCircle30* bar = tower->radialBarCircle30.Get();
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->_building.Get(), &tower->transform());
    }
    RadialBarCircle30* bar = towers[0]->radialBarCircle30.Get();
    auto* rect = bar->gameObject().GetComponent<engine::ui::RectTransform>();
    float fill = bar->_image->fillAmount;
    engine::vec2 at = rect->anchoredPosition;
    b.Frames(30);
    // Tested as different, not as greater, so a cycle that starts over within the thirty frames
    // passes as well.
    EXPECT_NE(bar->_image->fillAmount, fill) << "the cycle fills the bar";
    towers[0]->transform().SetPosition(towers[0]->transform().position() + engine::vec3{6, 0, 0});
    // The bar takes up its tower's new place during a frame, so one has to run between the move
    // and the check.
    b.Frames(1);
    EXPECT_NE(rect->anchoredPosition.x, at.x) << "the bar follows its tower on screen";
}

TEST(BattleHudTest, TheBunkerHintAndCountWaitUntilTheyMeanSomething) {
    Battle b;
    EXPECT_FALSE(b.Shown("Canvas/Hud/Towers/Hint/Upgradable")) << "nothing can be bought off at $0";
    EXPECT_FALSE(b.Shown("Canvas/Hud/Towers/Count")) << "nothing bought off yet";
    // Two more seconds of play catch a count that only comes up late.
    b.Frames(120);
    EXPECT_FALSE(b.Shown("Canvas/Hud/Towers/Count"));
}

TEST(BattleHudTest, TheFirstBunkersOfferIconShowsUnderTheBasesUpgradeButtonsAndWholeAtTheSides) {
    Battle b;
    b.Frames(60); // the camera settles on the battle
    std::vector<UnlockBunkerPopUp*> shown;
    for (UnlockBunkerPopUp* icon : b.All<UnlockBunkerPopUp>())
        if (icon->gameObject().activeInHierarchy() && icon->follow) shown.push_back(icon);
    ASSERT_FALSE(shown.empty()) << "the first bunker is offered from the start";
    std::vector<std::string> pieces = {"Canvas/Hud/TopBar", "Canvas/Hud/BaseUpgrades/TowerLeft",
                                       "Canvas/Hud/BaseUpgrades/TowerMiddle",
                                       "Canvas/Hud/BaseUpgrades/TowerRight"};
    for (UnlockBunkerPopUp* icon : shown) {
        Box box = Box::Of(*icon->GetComponent<engine::ui::RectTransform>());
        for (const std::string& path : pieces) {
            engine::ui::RectTransform* piece = b.Rect(path);
            ASSERT_TRUE(piece) << path;
            EXPECT_FALSE(box.Overlaps(Box::Of(*piece)))
                << "the offer at " << box.lo.x << "," << box.lo.y << " hides under " << path;
        }
    }
    // A bunker at either side of the screen has its sign over it whole on it (the coin itself is
    // docked in its place).
    auto sign = std::find_if(shown.begin(), shown.end(), [](UnlockBunkerPopUp* i) { return !i->docked; });
    ASSERT_NE(sign, shown.end()) << "no sign over the bunker on offer";
    UnlockBunkerPopUp* icon = *sign;
    engine::Transform& bunker = icon->follow->transform();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    const engine::vec3 home = bunker.position(), side = camera->transform().right();
    const float w = static_cast<float>(engine::Screen::width);
    const Box whole = Box::Of(*b.Rect("Canvas"));
    for (float edge : {4.0f, w - 4}) {
        SCOPED_TRACE(edge);
        float lo = -200, hi = 200;
        for (int i = 0; i < 60; ++i) {
            float mid = (lo + hi) / 2;
            (camera->WorldToScreenPoint(home + side * mid + engine::vec3(0, 8, 0)).x < edge ? lo : hi) = mid;
        }
        bunker.SetPosition(home + side * lo);
        b.Frames(1);
        Box all = Box::Of(*icon->GetComponent<engine::ui::RectTransform>());
        for (engine::Transform* child : icon->transform().children()) {
            Box part = Box::Of(*child->gameObject().GetComponent<engine::ui::RectTransform>());
            all = {glm::min(all.lo, part.lo), glm::max(all.hi, part.hi)};
        }
        EXPECT_GE(all.lo.x, whole.lo.x - 0.5f) << "the offer is cut at the left edge";
        EXPECT_LE(all.hi.x, whole.hi.x + 0.5f) << "the offer is cut at the right edge";
    }
    bunker.SetPosition(home);
}

TEST(BattleHudTest, OffScreenArrowsStayInTheFreePlayAreaAtEveryScreenSize) {
    const int sizes[][2] = {{720, 1280}, {1280, 720}, {390, 844}, {1080, 2400}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        ScreenSize screen(size[0], size[1]);
        Battle b;
        ASSERT_TRUE(PlayerController::instance);
        // Targets all around the airship far out of view, high above it and behind the camera,
        // every other one a warning (drawn larger).
        const engine::vec3 from = PlayerController::instance->transform().position();
        {
            engine::CreationScope scope(b.world);
            for (int i = 0; i < 48; ++i) {
                float a = static_cast<float>(i) * 6.2831853f / 48;
                float reach = i % 3 == 0 ? 80.0f : 400.0f;
                engine::GameObject* o = b.world.CreateObject("FarTarget");
                o->transform().SetPosition(from + engine::vec3{reach * std::cos(a),
                                                               i % 4 == 0 ? 150.0f : 0.0f,
                                                               reach * std::sin(a)});
                o->AddComponent<engine::ui::OffScreenIndicator>()->warning = i % 2 == 1;
            }
        }
        auto* renderer =
            b.Find("Canvas/Hud/OffScreenIndicators")->GetComponent<engine::ui::OffScreenIndicatorRenderer>();
        ASSERT_TRUE(renderer);
        b.Frames(2);
        EXPECT_GE(renderer->shownCount(), 1);
        EXPECT_LE(renderer->shownCount(), renderer->maxArrows) << "a handful of arrows at most";
        // Every place an arrow may stand: no limit, no clusters.
        renderer->maxArrows = 0;
        renderer->clusterSpan = 0;
        b.Frames(1);
        EXPECT_GE(renderer->shownCount(), 24) << "most of the far targets are out of view";

        // The screen's fixed pieces the arrows must leave clear.
        std::vector<std::string> pieces = {"Canvas/Hud/TopBar",
                                           "Canvas/Hud/BottomControls/BombButton/Reload",
                                           "Canvas/Hud/BaseUpgrades/TowerLeft",
                                           "Canvas/Hud/BaseUpgrades/TowerMiddle",
                                           "Canvas/Hud/BaseUpgrades/TowerRight",
                                           "Canvas/CurrencyPanels/CashPanel"};
        for (const char* unit : {"Ak47", "RocketLauncher", "Type3", "Type4"})
            pieces.push_back(std::string("Canvas/Hud/Units/Unit") + unit);
        std::vector<std::pair<std::string, Box>> boxes;
        for (const std::string& path : pieces)
            if (engine::ui::RectTransform* r = b.Rect(path)) boxes.emplace_back(path, Box::Of(*r));
        ASSERT_GE(boxes.size(), 7u) << "the pieces the arrows must avoid are where the scene had them";
        const Box whole = Box::Of(*b.Rect("Canvas"));
        int checked = 0;
        for (engine::Transform* child : renderer->transform().children()) {
            engine::GameObject& arrow = child->gameObject();
            if (!arrow.activeSelf()) continue;
            auto* label = arrow.GetComponent<engine::ui::Text>();
            engine::vec2 at = arrow.GetComponent<engine::ui::RectTransform>()->PivotPoint();
            Box glyph{at - engine::vec2(label->fontSize * 0.5f), at + engine::vec2(label->fontSize * 0.5f)};
            EXPECT_TRUE(glyph.Inside(whole))
                << label->text << " at " << at.x << "," << at.y << " leaves the screen";
            for (const auto& [path, box] : boxes)
                EXPECT_FALSE(glyph.Overlaps(box))
                    << label->text << " at " << at.x << "," << at.y << " is drawn over " << path;
            ++checked;
        }
        EXPECT_EQ(checked, renderer->shownCount());
    }
}

TEST(BattleHudTest, TheTutorialPointersLabelStaysWholeOnTheScreenNearItsEdges) {
    Battle b;
    engine::GameObject* hint = b.Find("Canvas/Hud/Tutorial/FirstTarget");
    ASSERT_TRUE(hint);
    hint->SetActive(true);
    auto* pointer = b.Find("Canvas/Hud/Tutorial/FirstTarget/Pointer")->GetComponent<TutorialPointer>();
    ASSERT_TRUE(pointer && pointer->label && pointer->pointedAt);
    auto* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    const Box whole = Box::Of(*b.Rect("Canvas"));
    auto* arrow = b.Rect("Canvas/Hud/Tutorial/FirstTarget/Pointer/Arrow");
    // A stand-in target at each edge of the screen (a few pixels in) and in the middle.
    engine::GameObject* spot = nullptr;
    {
        engine::CreationScope scope(b.world);
        spot = b.world.CreateObject("Spot");
    }
    const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    // Copied before the loop points the hint at another object, because every place is measured
    // from the first target.
    const engine::vec3 start = pointer->pointedAt->position();
    const engine::vec3 side = camera->transform().right();
    const engine::vec3 forward = camera->transform().forward();
    // The camera's forward flattened onto the ground and brought back to length 1, so the search
    // steps in world units. It needs a camera that does not look straight down, which would leave
    // nothing to normalize.
    const engine::vec3 ahead = glm::normalize(engine::vec3(forward.x, 0, forward.z));
    // The ground point, along `way` from the first target, whose hint lands `pixel` along `axis`.
    auto along = [&](engine::vec3 way, int axis, float pixel) {
        // The same bisection as for the bunker's offer, on either screen axis: 0 is x, 1 is y. The
        // chosen coordinate must grow along the given direction, and the wanted pixel must lie
        // between shifts of -300 and 300.
        float lo = -300, hi = 300;
        for (int i = 0; i < 60; ++i) {
            float mid = (lo + hi) / 2;
            engine::vec3 s =
                camera->WorldToScreenPoint(start + way * mid + engine::vec3(0, pointer->height, 0));
            (s[axis] < pixel ? lo : hi) = mid;
        }
        return start + way * lo;
    };
    struct Place {
        const char* name;
        engine::vec3 at;
    };
    // In a window 720 wide the sideways targets are pixels 6, 714 and 360. The middle must stay
    // last, because the check after the loop uses the state it leaves behind.
    const Place places[] = {{"left edge", along(side, 0, 6)},
                            {"right edge", along(side, 0, w - 6)},
                            {"top edge", along(ahead, 1, h - 6)},
                            {"the middle", along(side, 0, w / 2)}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        spot->transform().SetPosition(place.at);
        pointer->pointedAt = &spot->transform();
        b.Frames(2);
        EXPECT_TRUE(Box::Of(*pointer->label).Inside(whole)) << "the label is cut at the screen's edge";
        // Projected again after the frames, so that the expected point comes from the camera as it
        // stands now.
        engine::vec3 s = camera->WorldToScreenPoint(place.at + engine::vec3(0, pointer->height, 0));
        // Pixels are scaled to canvas units: in a window 1440 wide over a canvas 720 wide, pixel
        // 700 becomes 350. The arrow must stay on its target even where the label has been pushed
        // inward.
        EXPECT_NEAR(arrow->PivotPoint().x, s.x * whole.hi.x / w, 2.0f)
            << "the arrow still points at the place";
    }
    // In the middle the label stands over the arrow again.
    EXPECT_NEAR(pointer->label->PivotPoint().x, arrow->PivotPoint().x, 1.0f);
}

// A tap on a unit sends nothing: the row is information, so it shows no price, no highlight and no
// shade, and takes no tap.
TEST(BattleHudTest, TheUnitRowShowsNoPriceAndTakesNoTap) {
    Battle b;
    for (const char* kind : {"Ak47", "RocketLauncher", "Type3", "Type4"}) {
        const std::string unit = std::string("Canvas/Hud/Units/Unit") + kind;
        SCOPED_TRACE(unit);
        ASSERT_TRUE(b.Find(unit));
        for (const char* part : {"/Price", "/Blocker", "/Highlighter"})
            EXPECT_FALSE(b.Find(unit + part)) << part;
        std::vector<engine::ui::Image*> images;
        b.Find(unit)->GetComponentsInChildren(images, true);
        for (engine::ui::Image* image : images)
            EXPECT_FALSE(image->raycastTarget) << image->gameObject().name();
        EXPECT_FALSE(b.Find(unit)->GetComponent<engine::ui::Button>());
    }
}

} // namespace

TEST(BattleHudTest, TheLastFewTargetsAreEachPointedAtTheNearestLargestWithHowManyAreLeft) {
    Battle b;
    ASSERT_TRUE(GameManager::instance && RoadBase::instance);
    GameManager::instance->HasStarted(true);
    b.Frames(2);
    EXPECT_FALSE(b.Shown("Canvas/Hud/LastTargets/Left")) << "no count while many targets stand";
    // Everything falls but one bunker and one soldier, and the soldier is hit once: no arrow of
    // its own any more.
    std::vector<engine::Transform*> standing;
    for (const engine::Ref<engine::Transform>& t : RoadBase::instance->targets) standing.push_back(t.Get());
    engine::Transform* bunker = nullptr;
    TargetController* soldier = nullptr;
    for (engine::Transform* t : standing) {
        if (!t) continue;
        if (auto* unit = t->gameObject().GetComponent<TargetController>()) {
            if (!soldier) {
                soldier = unit;
                unit->GetShot(1);
                continue;
            }
            unit->GetShot(1e6f);
        } else if (auto* b1 = t->gameObject().GetComponent<BunkerController>(); b1 && !bunker) {
            bunker = t;
        } else if (auto* b2 = t->gameObject().GetComponent<BunkerController>()) {
            b2->GetShot(1e6f);
        } else if (auto* building = t->gameObject().GetComponent<BuidlingController>()) {
            building->GetShot(1e6f);
        }
    }
    ASSERT_TRUE(bunker && soldier);
    b.Frames(3);
    ASSERT_EQ(RoadBase::instance->targets.size(), 2u);
    EXPECT_TRUE(b.Shown("Canvas/Hud/LastTargets/Left"));
    EXPECT_EQ(b.Text("Canvas/Hud/LastTargets/Left/Text"), "2 left");
    auto* soldierArrow = soldier->GetComponent<engine::ui::OffScreenIndicator>();
    auto* bunkerArrow = bunker->gameObject().GetComponent<engine::ui::OffScreenIndicator>();
    ASSERT_TRUE(soldierArrow && bunkerArrow);
    EXPECT_TRUE(soldierArrow->enabled()) << "the hit soldier is pointed at again";
    EXPECT_NE(soldierArrow->emphasized, bunkerArrow->emphasized) << "one of them, the nearest, stands out";
}

// A lesson's card and arrows draw over the HUD's world-anchored layers: a bunker's $ marker or a
// tower's widget passing under the card in the first lessons never covers its words.
TEST(BattleHudTest, TheLessonsDrawOverTheWorldAnchoredLayers) {
    Battle b;
    engine::Transform& hud = b.Find("Canvas/Hud")->transform();
    const int lessons = b.Find("Canvas/Hud/Tutorial")->transform().GetSiblingIndex();
    for (const char* layer :
         {"Canvas/Hud/TowerWidgets", "Canvas/Hud/Towers", "Canvas/Hud/OffScreenIndicators"}) {
        engine::GameObject* o = b.Find(layer);
        ASSERT_TRUE(o) << layer;
        EXPECT_LT(o->transform().GetSiblingIndex(), lessons) << layer << " draws over the lessons";
    }
    // The pause button stays over everything in the battle HUD, the lessons included.
    EXPECT_EQ(b.Find("Canvas/Hud/PauseButton")->transform().GetSiblingIndex(), hud.childCount() - 1);
}
