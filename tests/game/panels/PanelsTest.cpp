#include <gtest/gtest.h>

#include "Battle.h"
#include "engine/graphics/Graphics.h"
#include "game/deck/PlayerDeckPanel.h"
#include "game/panels/BunkerDetailsPanel.h"
#include "game/panels/DeleteTower.h"
#include "game/panels/TowerCanvas.h"
#include "game/panels/Tower_Unlock_Icon.h"
#include "game/panels/UnlockBunkerPopUp.h"
#include "game/panels/UnlockMiniPanel.h"

namespace {

using engine::GameObject;
using engine::vec3;

// Hangs a widget under the battle's canvas with a RectTransform, the component the panels are
// positioned by.
GameObject* Widget(test::Battle& b, const char* name) {
    GameObject* o = b.world.CreateObject(name, &b.canvas->gameObject().transform());
    o->AddComponent<engine::ui::RectTransform>();
    return o;
}

engine::ui::Button* ButtonOn(test::Battle& b, GameObject* parent) {
    GameObject* o = b.world.CreateObject("Button", &parent->transform());
    o->AddComponent<engine::ui::RectTransform>();
    return o->AddComponent<engine::ui::Button>();
}

// Needed by tests that follow a bunker on screen. It stands behind the origin and above it, so a
// bunker moved towards +x shifts to the right in the view.
void Camera(test::Battle& b) {
    engine::CreationScope scope(b.world);
    GameObject* camera = b.world.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 30, -60});
}

// Replaces the smoke effect with a template that counts its spawns. The template captures `this`
// and the level data holds a bare pointer to it, so a Smoke must stay where it was built while
// bunkers can still puff.
struct Smoke {
    explicit Smoke(test::Battle& b) {
        tmpl = std::make_unique<engine::FunctionTemplate>("SmokePuff",
                                                          [this](engine::World& w, engine::Transform* p) {
                                                              ++puffs;
                                                              return w.CreateObject("SmokePuff", p);
                                                          });
        b.levels->smokePuffEffect.ptr = tmpl.get();
    }
    std::unique_ptr<engine::Template> tmpl;
    int puffs = 0;
};

TEST(BunkerPanelsTest, UnlockPaysThePriceAndSilencesTheBunker) {
    test::Battle b;
    Smoke smoke(b);
    BunkerController* bunker = b.AddBunker({0, 0, 40}, 500, 2);
    UnlockMiniPanel* panel = nullptr;
    UnlockBunkerPopUp* icon = nullptr;
    {
        engine::CreationScope scope(b.world);
        b.world.CreateObject("Deck")->AddComponent<PlayerDeckPanel>();
        GameObject* p = Widget(b, "UnlockMiniPanel");
        panel = p->AddComponent<UnlockMiniPanel>();
        panel->_button = ButtonOn(b, p);
        panel->_CostText = p->AddComponent<engine::ui::Text>();
        GameObject* i = Widget(b, "UnlockIcon");
        icon = i->AddComponent<UnlockBunkerPopUp>();
        icon->btn = ButtonOn(b, i);
    }
    b.Frame();
    b.game->Currency(200);
    int fired = 0;
    panel->_button->onClick.AddListener([&](GameObject*) { ++fired; }); // replaced by Initilize
    icon->Initilize(bunker);
    panel->Initilize(bunker, icon, 150);
    EXPECT_EQ(panel->_CostText->text, "150");
    icon->btn->Click();
    EXPECT_FALSE(icon->gameObject().activeSelf()); // the icon hides itself when tapped
    panel->_button->Click();
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(b.game->Currency(), 50);
    EXPECT_EQ(smoke.puffs, 2);
    EXPECT_TRUE(bunker->gameOver); // its garrison fires no more
    EXPECT_FALSE(bunker->isDestroyed);
    engine::Ref<UnlockMiniPanel> panelRef = panel;
    engine::Ref<UnlockBunkerPopUp> iconRef = icon;
    b.Frame();
    EXPECT_FALSE(panelRef);
    EXPECT_FALSE(iconRef);
}

// This panel has neither a button nor a cost text, so Initilize and CancelButton must both cope
// with those being unset.
TEST(BunkerPanelsTest, CancelledUnlockBringsTheIconBackAndCostsNothing) {
    test::Battle b;
    BunkerController* bunker = b.AddBunker({0, 0, 40}, 500, 2);
    UnlockMiniPanel* panel = nullptr;
    UnlockBunkerPopUp* icon = nullptr;
    {
        engine::CreationScope scope(b.world);
        panel = Widget(b, "UnlockMiniPanel")->AddComponent<UnlockMiniPanel>();
        icon = Widget(b, "UnlockIcon")->AddComponent<UnlockBunkerPopUp>();
    }
    b.Frame();
    b.game->Currency(100);
    panel->Initilize(bunker, icon, 150);
    // Stands in for the tap that would have hidden the icon, so that its return is the work of
    // CancelButton.
    icon->gameObject().SetActive(false);
    panel->CancelButton();
    EXPECT_TRUE(icon->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(b.game->Currency(), 100);
    EXPECT_FALSE(bunker->gameOver);
}

TEST(BunkerPanelsTest, DeletePromptFollowsItsBunkerAndStaysPutOnceItIsGone) {
    test::Battle b;
    Camera(b);
    BunkerController* bunker = b.AddBunker({0, 0, 40}, 500, 2);
    DeleteTower* prompt = nullptr;
    {
        engine::CreationScope scope(b.world);
        GameObject* p = Widget(b, "DeletePrompt");
        prompt = p->AddComponent<DeleteTower>();
        prompt->btn = ButtonOn(b, p);
    }
    b.Frame();
    prompt->Initilize(bunker);
    // The prompt takes its place during a frame, not in Initilize, so a frame must pass before the
    // position is read; the same holds after the bunker moves.
    b.Frame();
    auto* rect = prompt->GetComponent<engine::ui::RectTransform>();
    engine::vec2 first = rect->anchoredPosition;
    bunker->transform().SetPosition({6, 0, 40});
    b.Frame();
    engine::vec2 moved = rect->anchoredPosition;
    EXPECT_GT(moved.x, first.x);
    // The prompt outlives its bunker here. In the frames that follow it has to notice the loss and
    // keep its last position rather than follow a destroyed object.
    engine::Destroy(&bunker->gameObject());
    b.Frames(3);
    EXPECT_EQ(rect->anchoredPosition.x, moved.x);
    EXPECT_EQ(rect->anchoredPosition.y, moved.y);
    // Its button takes the prompt away.
    engine::Ref<DeleteTower> ref = prompt;
    prompt->btn->Click();
    b.Frame();
    EXPECT_FALSE(ref);
}

TEST(BunkerPanelsTest, DetailsPanelOpensClosesAndRefreshes) {
    test::Battle b;
    BunkerController* bunker = b.AddBunker({0, 0, 40}, 800, 3);
    BunkerDetailsPanel* details = nullptr;
    {
        engine::CreationScope scope(b.world);
        GameObject* p = Widget(b, "Details");
        details = p->AddComponent<BunkerDetailsPanel>();
        // A child holds the visible part, so closing the panel switches off the child and leaves
        // the component itself active and reachable through `instance`.
        details->collection = b.world.CreateObject("Collection", &p->transform());
        details->healthText = details->collection->AddComponent<engine::ui::Text>();
        details->collection->SetActive(false);
    }
    b.Frame();
    EXPECT_EQ(BunkerDetailsPanel::instance.Get(), details);
    // No bunker has been chosen at this point, so a refresh must also work without one.
    details->RefreshPanel(); // closed: refreshing opens it
    EXPECT_TRUE(details->collection->activeSelf());
    details->ClosePanel();
    EXPECT_FALSE(details->collection->activeSelf());
    // The damage comes before the panel opens, so the text has to show current health against the
    // full amount: 800 - 160 = 640.
    bunker->GetShot(160);
    details->OpenPanel(bunker);
    EXPECT_TRUE(details->collection->activeSelf());
    EXPECT_EQ(details->healthText->text, "Health 640 / 800");
    details->RefreshPanel();
    EXPECT_TRUE(details->collection->activeSelf());
}

// Each bunker tests one rule: the unarmed one is nearest but has nobody to win over, the one at
// 200 is out of reach, and the one at 30 is left as the right choice.
TEST(BunkerPanelsTest, TowerCanvasOffersTheNearestArmedBunkerInReachAndHintsOnlyWhenItCanBePaid) {
    test::Battle b;
    Smoke smoke(b);
    BunkerController* far = b.AddBunker({0, 0, 200}, 500, 2);
    BunkerController* unarmed = b.AddBunker({0, 0, 10}, 500, 0);
    BunkerController* near = b.AddBunker({0, 0, 30}, 500, 2);
    TowerCanvas* canvas = nullptr;
    Tower_Unlock_Icon* hint = nullptr;
    // Owns the templates for the length of the test, because the canvas gets bare pointers.
    // Growing the vector moves the unique_ptrs, not the templates, so earlier pointers remain
    // valid.
    std::vector<std::unique_ptr<engine::Template>> templates;
    // Makes a template whose objects get a RectTransform first and then whatever `build` adds,
    // which is enough for the canvas to spawn them as widgets.
    auto widget = [&](const char* name, auto build) {
        templates.push_back(std::make_unique<engine::FunctionTemplate>(
            name, [name, build](engine::World& w, engine::Transform* p) {
                GameObject* o = w.CreateObject(name, p);
                o->AddComponent<engine::ui::RectTransform>();
                build(w, o);
                return o;
            }));
        return templates.back().get();
    };
    {
        engine::CreationScope scope(b.world);
        GameObject* c = Widget(b, "Towers");
        canvas = c->AddComponent<TowerCanvas>();
        canvas->levelText = c->AddComponent<engine::ui::Text>();
        canvas->price = 150;
        canvas->unlockIcon.ptr = widget("UnlockIcon", [](engine::World& w, GameObject* o) {
            auto* icon = o->AddComponent<UnlockBunkerPopUp>();
            icon->btn = o->AddComponent<engine::ui::Button>();
        });
        canvas->miniPanel.ptr = widget("UnlockMiniPanel", [](engine::World& w, GameObject* o) {
            auto* panel = o->AddComponent<UnlockMiniPanel>();
            panel->_button = o->AddComponent<engine::ui::Button>();
        });
        canvas->unlockedPrompt.ptr =
            widget("Unlocked", [](engine::World& w, GameObject* o) { o->AddComponent<DeleteTower>(); });
        GameObject* h = Widget(b, "Hint");
        hint = h->AddComponent<Tower_Unlock_Icon>();
        // The hint switches this child on and off, so its own object can stay active throughout.
        hint->Upgradable = b.world.CreateObject("Text", &h->transform());
        canvas->hint = hint;
        canvas->counter = Widget(b, "Count");
    }
    b.Frame();
    EXPECT_EQ(canvas->Offered(), nullptr); // nothing before play
    EXPECT_FALSE(hint->Upgradable->activeSelf()) << "no hint before anything can be unlocked";
    EXPECT_FALSE(canvas->counter->activeSelf()) << "nothing to count yet";
    b.game->HasStarted(true);
    // 100 is short of the price of 150: the bunker is offered all the same, and just the hint
    // holds back. Raising the balance to 500 then changes the hint alone.
    b.game->Currency(100);
    b.Frames(2);
    ASSERT_EQ(canvas->Offered(), near);
    EXPECT_FALSE(hint->Upgradable->activeSelf()) << "offered, but the balance is short of the price";
    b.game->Currency(500);
    b.Frames(20);
    EXPECT_TRUE(hint->Upgradable->activeSelf()) << "offered and affordable: now the hint means something";
    (void)far;
    (void)unarmed;
    // The canvas spawned this icon from its template, so the test has no pointer to it and looks
    // it up by type; the mini panel exists once the icon has been clicked.
    auto* icon = b.world.FindObjectOfType<UnlockBunkerPopUp>();
    ASSERT_NE(icon, nullptr);
    icon->btn->Click();
    EXPECT_FALSE(icon->gameObject().activeSelf());
    auto* panel = b.world.FindObjectOfType<UnlockMiniPanel>();
    ASSERT_NE(panel, nullptr);
    panel->_button->Click();
    // 500 - 150 = 350. The same click also raises the level, shows the counter, drops the hint and
    // spawns the prompt.
    EXPECT_FLOAT_EQ(b.game->Currency(), 350);
    EXPECT_TRUE(near->gameOver);
    EXPECT_EQ(canvas->level, 1);
    EXPECT_EQ(canvas->levelText->text, "1");
    EXPECT_TRUE(canvas->counter->activeSelf());
    EXPECT_FALSE(hint->Upgradable->activeSelf());
    EXPECT_NE(b.world.FindObjectOfType<DeleteTower>(), nullptr);
    // Leaves time for a new search, which must pass over the bunker just won as well as the far
    // and the unarmed one.
    b.Frames(30);
    EXPECT_EQ(canvas->Offered(), nullptr); // the only armed bunker in reach is won over
    // Back to zero, the counter hides again, as it did before the first unlock.
    canvas->ResetStars();
    EXPECT_EQ(canvas->level, 0);
    EXPECT_FALSE(canvas->counter->activeSelf());
}

} // namespace
