// Edge-of-screen arrows: a target in view gets none, one off to the side an arrow on that side, one
// behind the camera an arrow all the same; bunkers and buildings stop being pointed at when they
// fall, units as soon as they are hit. At most a handful of arrows show, nearest first, and
// arrows that would stand on one another are one arrow with a count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/Widgets.h"

using engine::ui::OffScreenIndicator;
using engine::ui::OffScreenIndicatorRenderer;

namespace {

// A headless runtime with a camera at z = -20 and a canvas carrying the arrow renderer. Tests
// place targets with Target, step the runtime so that the renderer updates its arrows, then read
// them back through Arrows.
struct View {
    engine::runtime::Runtime runtime{{.headless = true}};
    // Refers into the runtime, so it must stay declared after it.
    engine::World& world = runtime.world();
    OffScreenIndicatorRenderer* renderer = nullptr;

    View() {
        engine::CreationScope scope(world);
        engine::GameObject* camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 10, -20});
        engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        Full(canvas->AddComponent<engine::ui::RectTransform>());
        engine::GameObject* arrows = world.CreateObject("Arrows", &canvas->transform());
        Full(arrows->AddComponent<engine::ui::RectTransform>());
        renderer = arrows->AddComponent<OffScreenIndicatorRenderer>();
    }
    // Anchors on opposite corners with no extra size make the rectangle cover its whole parent, so
    // the arrows' area is as large as the canvas.
    static void Full(engine::ui::RectTransform* r) {
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
    }
    // The position is set before the indicator is added, and each call opens and closes its own
    // creation scope.
    OffScreenIndicator* Target(engine::vec3 at) {
        engine::CreationScope scope(world);
        engine::GameObject* o = world.CreateObject("Target");
        o->transform().SetPosition(at);
        return o->AddComponent<OffScreenIndicator>();
    }
    // The glyphs of the arrows shown, in indicator order.
    std::vector<std::string> Arrows() const {
        std::vector<std::string> glyphs;
        // Inactive children are skipped, so an arrow that is hidden rather than destroyed does not
        // count. Each active child must carry a Text, since its pointer is not checked.
        for (engine::Transform* child : renderer->transform().children())
            if (child->gameObject().activeSelf())
                glyphs.push_back(child->gameObject().GetComponent<engine::ui::Text>()->text);
        return glyphs;
    }
};

} // namespace

TEST(OffScreenIndicatorTest, OnlyTargetsOutOfViewGetAnArrowOnTheSideTheyLieTowards) {
    View view;
    view.Target({0, 0, 30});                             // straight ahead
    view.Target({400, 0, 30});                           // far to the right
    view.Target({-400, 0, 30});                          // far to the left
    OffScreenIndicator* off = view.Target({0, 300, 30}); // high above, beyond the top of the screen
    view.runtime.Steps(2);
    EXPECT_EQ(view.renderer->shownCount(), 3);
    // Nearest the screen first: the one just above it, then the far ones to either side.
    EXPECT_EQ(view.Arrows(), (std::vector<std::string>{"\u25b2", "\u25b6", "\u25c0"}));
    off->enabled(false); // switched off: no longer pointed at
    view.runtime.Steps(1);
    EXPECT_EQ(view.Arrows(), (std::vector<std::string>{"\u25b6", "\u25c0"}));
}

TEST(OffScreenIndicatorTest, ArrowsNeverStackAHandfulShowNearestFirstAndAClusterCarriesItsCount) {
    View view;
    view.renderer->maxArrows = 3;
    // Five targets huddled far to the right: one arrow that says 5.
    for (int i = 0; i < 5; ++i) view.Target({400, 0, 30.0f + static_cast<float>(i)});
    view.runtime.Steps(2);
    ASSERT_EQ(view.renderer->shownCount(), 1);
    EXPECT_EQ(view.Arrows(), (std::vector<std::string>{"\u25b65"}));
    EXPECT_EQ(view.renderer->shown().front().count, 5);
    // Spread all around: at most three arrows, the red one first, then the nearest.
    view.Target({-400, 0, 30});
    view.Target({0, 300, 30});
    view.Target({0, 900, 30});
    view.Target({-60, 0, 30})->warning = true;
    OffScreenIndicator* nearest = view.Target({0, 0, -200}); // behind the camera: the farthest of all
    view.runtime.Steps(1);
    EXPECT_EQ(view.renderer->shownCount(), 3);
    ASSERT_EQ(view.renderer->shown().size(), 3u);
    EXPECT_TRUE(view.renderer->shown()[0].indicator->warning);
    EXPECT_NE(view.renderer->shown()[1].indicator, nearest);
    // An emphasized one (the guidance's nearest target) goes before every other, drawn largest.
    nearest->emphasized = true;
    view.runtime.Steps(1);
    EXPECT_EQ(view.renderer->shown().front().indicator, nearest);
    EXPECT_EQ(view.renderer->shownCount(), 3);
}

// The target lies 180 units behind the camera. Only the number of arrows is checked, not the side
// on which this one appears.
TEST(OffScreenIndicatorTest, ATargetBehindTheCameraIsStillPointedAt) {
    View view;
    view.Target({0, 0, -200});
    view.runtime.Steps(2);
    EXPECT_EQ(view.renderer->shownCount(), 1);
}

namespace {
// A template because bunkers, buildings and units are separate classes. It opens its scope on the
// current world, so the battle that owns the target must have made its world current.
template <class T> OffScreenIndicator* Indicate(T* target) {
    engine::CreationScope scope(engine::World::Current());
    return target->gameObject().template AddComponent<OffScreenIndicator>();
}
} // namespace

// The bunker takes two shots of 50, and its arrow must survive the first. The building falls to a
// single shot of 100. One unit loses its arrow to a hit of 1 that leaves it alive, the other by
// dying without having been shot.
TEST(OffScreenIndicatorTest, FallenTargetsAndHitUnitsAreNoLongerPointedAt) {
    test::Battle b;
    OffScreenIndicator* bunker = Indicate(b.AddBunker({40, 0, 0}, 100, 0));
    OffScreenIndicator* building = Indicate(b.AddBuilding({-40, 0, 0}, 100));
    TargetController* unit = b.AddUnit({0, 0, 60}, TargetType::Hmvee);
    OffScreenIndicator* unitArrow = Indicate(unit);
    TargetController* other = b.AddUnit({10, 0, 60}, TargetType::Hmvee);
    OffScreenIndicator* otherArrow = Indicate(other);
    b.Frames(2);
    // Without this, the checks for a disabled arrow could pass on one that had never been enabled.
    ASSERT_TRUE(bunker->enabled() && building->enabled() && unitArrow->enabled());
    bunker->GetComponent<BunkerController>()->GetShot(50);
    EXPECT_TRUE(bunker->enabled()) << "a bunker is pointed at until it falls";
    bunker->GetComponent<BunkerController>()->GetShot(50);
    EXPECT_FALSE(bunker->enabled());
    building->GetComponent<BuidlingController>()->GetShot(100);
    EXPECT_FALSE(building->enabled());
    unit->GetShot(1);
    EXPECT_FALSE(unit->isDead);
    EXPECT_FALSE(unitArrow->enabled()) << "a unit once hit is no longer pointed at";
    other->Die(false);
    EXPECT_FALSE(otherArrow->enabled());
}
