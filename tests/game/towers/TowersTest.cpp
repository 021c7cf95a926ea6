// The home base's income towers: their upgrade track, what a cycle pays, and a played level.

#include <gtest/gtest.h>

#include "Battle.h"
#include "engine/anim/Animation.h"
#include "game/deck/PlayerDeckPanel.h"
#include "game/deck/RankUp.h"
#include "game/enemies/HealthBar.h"
#include "game/hud/RadialBarCircle30.h"
#include "game/structures/DamagableBuilding.h"
#include "game/towers/IncomeController.h"
#include "game/towers/IncomeText.h"
#include "game/towers/IncomeTowerController.h"
#include "game/towers/UpgradeIconPopUp.h"
#include "game/towers/UpgradePopUp.h"

namespace {

using engine::GameObject;
using engine::vec3;

GameObject* Ui(engine::World& w, const char* name, engine::Transform* parent) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<engine::ui::RectTransform>();
    return o;
}

// The base's economy over a small battlefield: the shared tuning with its widget templates, the
// deck's cash desk, and home-base buildings each carrying an income tower.
struct Base {
    // The battle must outlive this object, which keeps a reference to it. The widgets are given as
    // templates and not as objects: each instantiation runs its builder and yields a new object.
    explicit Base(test::Battle& b) : battle(b) {
        auto keep = [this](const char* name, std::function<void(engine::World&, GameObject*)> build) {
            templates.push_back(std::make_unique<engine::FunctionTemplate>(
                name, [name, build](engine::World& w, engine::Transform* p) {
                    GameObject* o = Ui(w, name, p);
                    build(w, o);
                    return o;
                }));
            // The vector holds unique_ptrs, so this pointer stays good when the vector grows and
            // moves its elements.
            return templates.back().get();
        };
        engine::CreationScope scope(b.world);
        GameObject* o = b.world.CreateObject("Income");
        income = o->AddComponent<IncomeController>();
        // Pay per cycle is this times the tower's level: with 20, as in the played level, a level
        // 1 tower pays 20 and a level 2 tower 40.
        income->incomePerLevel = 10;
        income->radialBar.ptr = keep("Bar", [](engine::World& w, GameObject* o) {
            auto* bar = o->AddComponent<RadialBarCircle30>();
            bar->_image = Ui(w, "Fill", &o->transform())->AddComponent<engine::ui::Image>();
        });
        income->incomeText.ptr = keep("IncomeText", [](engine::World&, GameObject* o) {
            o->AddComponent<IncomeText>()->meshProUGUI = o->AddComponent<engine::ui::Text>();
        });
        income->upgradeIcon.ptr = keep("UpgradeIcon", [](engine::World&, GameObject* o) {
            o->AddComponent<UpgradeIconPopUp>()->btn = o->AddComponent<engine::ui::Button>();
        });
        income->upgradePopUp.ptr = keep("UpgradePopUp", [](engine::World& w, GameObject* o) {
            auto* popUp = o->AddComponent<UpgradePopUp>();
            popUp->_slider = o->AddComponent<engine::ui::Slider>();
            popUp->_animation = o->AddComponent<engine::Animation>();
            popUp->_button = Ui(w, "Upgrade", &o->transform())->AddComponent<engine::ui::Button>();
            popUp->_CostText = Ui(w, "Cost", &o->transform())->AddComponent<engine::ui::Text>();
            popUp->_TimeText = Ui(w, "Time", &o->transform())->AddComponent<engine::ui::Text>();
            popUp->_MachineLevelText = Ui(w, "Level", &o->transform())->AddComponent<engine::ui::Text>();
            // The listener holds a Ref, which turns false once the pop-up is destroyed, so a late
            // press does nothing.
            engine::Ref<UpgradePopUp> self = popUp; // as the shipped pop-up's button is authored
            popUp->_button->onClick.AddListener([self](GameObject*) {
                if (self) self->ButtonAction();
            });
        });
        income->rankBadge.ptr = keep("RankBadge", [](engine::World&, GameObject* o) {
            o->AddComponent<RankUp>()->rankImage = o->AddComponent<engine::ui::Image>();
        });
        b.world.CreateObject("Deck")->AddComponent<PlayerDeckPanel>();
    }

    // TowerSpeed is the cycle's length in seconds, so a smaller number is a faster tower. Health
    // is 100, so a single shot of 1000 brings the building down. Callers run a frame before they
    // use the tower's icon or bar.
    IncomeTowerController* AddTower(vec3 at, float speed) {
        engine::CreationScope scope(battle.world);
        GameObject* o = battle.world.CreateObject("BaseBuilding");
        o->transform().SetPosition(at);
        auto* building = o->AddComponent<DamagableBuilding>();
        building->health = 100;
        auto* tower = o->AddComponent<IncomeTowerController>();
        tower->TowerSpeed = speed;
        buildings.push_back(building);
        return tower;
    }

    template <class T> std::vector<T*> All() { return battle.world.FindObjectsOfType<T>(); }

    test::Battle& battle;
    IncomeController* income = nullptr;
    // Not owned, in the order of the AddTower calls: buildings[1] carries the second tower.
    std::vector<DamagableBuilding*> buildings;
    // Owns the templates that the pointers in income refer to, so it must last as long as widgets
    // are made from them.
    std::vector<std::unique_ptr<engine::Template>> templates;
};

// Clicks the icon that belongs to this tower, then returns the first pop-up found in the world,
// which is the right one only while no other is open. Null means that none is open, for instance
// because no icon points to the tower.
UpgradePopUp* OpenPopUp(Base& base, IncomeTowerController* tower) {
    for (UpgradeIconPopUp* icon : base.All<UpgradeIconPopUp>())
        if (icon->tower.Get() == tower) icon->btn->Click();
    std::vector<UpgradePopUp*> open = base.All<UpgradePopUp>();
    return open.empty() ? nullptr : open.front();
}

// The price starts at 100 and rises by 5 with each partial step, so the first level costs 100 +
// 105 + 110 + 115 = 430. Tower and pop-up are both checked after each press with no frame in
// between, so the pop-up has to refresh within the click.
TEST(IncomeTowerTest, FourPressesMakeALevelAtRisingPrices) {
    test::Battle b;
    Base base(b);
    IncomeTowerController* tower = base.AddTower({0, 0, 0}, 12);
    b.Frame();
    b.game->Currency(1000);
    UpgradePopUp* popUp = OpenPopUp(base, tower);
    ASSERT_NE(popUp, nullptr);
    struct Press {
        float cashAfter;
        float slider;
        int32_t nextCost;
        int32_t level;
        const char* time;
    };
    // Each row is the state after one press. The fourth fills the last quarter: the slider returns
    // to 0, the level goes up and the cycle loses 2 s. That press costs 115 and leaves the price
    // at 115, so the fifth costs the same: 570 - 115 = 455.
    const Press presses[] = {
        {900, 0.25f, 105, 1, "12s"}, {795, 0.5f, 110, 1, "12s"},  {685, 0.75f, 115, 1, "12s"},
        {570, 0, 115, 2, "10s"},     {455, 0.25f, 120, 2, "10s"},
    };
    for (const Press& p : presses) {
        popUp->_button->Click();
        EXPECT_FLOAT_EQ(b.game->Currency(), p.cashAfter);
        EXPECT_FLOAT_EQ(tower->SliderValue, p.slider);
        EXPECT_FLOAT_EQ(popUp->_slider->value(), p.slider);
        EXPECT_EQ(tower->UpgradeCost, p.nextCost);
        EXPECT_EQ(popUp->_CostText->text, std::to_string(p.nextCost));
        EXPECT_EQ(tower->machineLvl, p.level);
        EXPECT_EQ(popUp->_MachineLevelText->text, "Level " + std::to_string(p.level));
        EXPECT_EQ(popUp->_TimeText->text, p.time);
    }
}

TEST(IncomeTowerTest, ThreeQuartersAndAQuarterMakeALevel) {
    test::Battle b;
    Base base(b);
    IncomeTowerController* tower = base.AddTower({0, 0, 0}, 12);
    b.Frame();
    b.game->Currency(500);
    // Set before the pop-up opens, because the slider is expected to show the tower's progress
    // from the start.
    tower->SliderValue = 0.75f;
    UpgradePopUp* popUp = OpenPopUp(base, tower);
    ASSERT_NE(popUp, nullptr);
    EXPECT_FLOAT_EQ(popUp->_slider->value(), 0.75f);
    // Called directly, so neither the button's listener nor its interactable state plays a part
    // here.
    popUp->ButtonAction();
    EXPECT_EQ(tower->machineLvl, 2);
    EXPECT_FLOAT_EQ(tower->SliderValue, 0);
    EXPECT_FLOAT_EQ(tower->TowerSpeed, 10);
    EXPECT_EQ(tower->UpgradeCost, 100); // the price rises on partial steps only
}

TEST(IncomeTowerTest, UpgradeUsableOnlyWhileTheCashAndTheSpeedAllow) {
    struct Case {
        float speed;
        float cash;
        bool usable;
    };
    const Case cases[] = {
        {4, 100000, false}, // already faster than the fastest upgradable tower
        {8, 100, true},     // both limits exactly met
        {8, 99, false},     {7.5f, 1000, false}, {12, 1000, true},
    };
    for (const Case& c : cases) {
        test::Battle b;
        Base base(b);
        IncomeTowerController* tower = base.AddTower({0, 0, 0}, c.speed);
        b.Frame();
        b.game->Currency(c.cash);
        UpgradePopUp* popUp = OpenPopUp(base, tower);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->CanUpgrade(), c.usable) << "speed " << c.speed << " cash " << c.cash;
        EXPECT_EQ(popUp->_button->interactable, c.speed >= 8)
            << "a step the cash is short of is refused, not hidden";
    }
    // At 8 s, the level-up leaves it at 6 s, and no longer upgradable.
    test::Battle b;
    Base base(b);
    IncomeTowerController* tower = base.AddTower({0, 0, 0}, 8);
    tower->SliderValue = 0.75f;
    b.Frame();
    b.game->Currency(1000);
    UpgradePopUp* popUp = OpenPopUp(base, tower);
    popUp->_button->Click();
    EXPECT_EQ(popUp->_TimeText->text, "6s");
    EXPECT_FALSE(popUp->_button->interactable);
    float cash = b.game->Currency();
    popUp->_button->Click(); // a press on the spent button does nothing
    EXPECT_FLOAT_EQ(b.game->Currency(), cash);
}

// The icon is hidden while the pop-up is open, not destroyed, and the pop-up keeps a reference to
// it; the same icon object has to be active again after closing.
TEST(IncomeTowerTest, IconOpensThePopUpAndClosingBringsItBack) {
    test::Battle b;
    Base base(b);
    IncomeTowerController* tower = base.AddTower({0, 0, 0}, 12);
    b.Frame();
    ASSERT_EQ(base.All<UpgradeIconPopUp>().size(), 1u);
    UpgradeIconPopUp* icon = base.All<UpgradeIconPopUp>()[0];
    UpgradePopUp* popUp = OpenPopUp(base, tower);
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(icon->gameObject().activeSelf());
    EXPECT_EQ(popUp->unlockMachineSmallIcon.Get(), icon);
    // A Ref can be tested after the pop-up is destroyed, when popUp itself would dangle. The frame
    // after CancelButton lets the destruction take place.
    engine::Ref<UpgradePopUp> ref = popUp;
    popUp->CancelButton();
    b.Frame();
    EXPECT_TRUE(icon->gameObject().activeSelf());
    EXPECT_FALSE(ref);
}

TEST(IncomeTowerTest, PaidAmountShowsItsWholePartAndGoesAfterTwoSeconds) {
    test::Battle b;
    GameObject* o = nullptr;
    {
        engine::CreationScope scope(b.world);
        o = Ui(b.world, "IncomeText", nullptr);
    }
    auto* text = o->AddComponent<IncomeText>();
    text->meshProUGUI = o->AddComponent<engine::ui::Text>();
    b.Frame();
    engine::Ref<GameObject> ref = o;
    // 12.9 tells cutting from rounding, which would give "+13".
    text->Initlize(12.9f);
    EXPECT_EQ(text->meshProUGUI->text, "+12");
    // 1.9 s is 114 frames, just short of the 120 in two seconds; the 12 frames added below make
    // 126.
    b.Seconds(1.9);
    EXPECT_TRUE(ref);
    b.Seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST(IncomeTowerTest, CancelledWaitRemovesTheBarAtTheNextUpdateAndNeverCallsBack) {
    test::Battle b;
    Base base(b);
    IncomeTowerController* tower = base.AddTower({0, 0, 0}, 12);
    b.Frame();
    ASSERT_TRUE(tower->radialBarCircle30);
    // Copied before the cancel, so that the bar's end can be seen whatever the tower does with its
    // own reference.
    engine::Ref<RadialBarCircle30> bar = tower->radialBarCircle30;
    int calls = 0;
    tower->StartRoutine(tower->WaitDelay(1, [&] { ++calls; }));
    b.Seconds(0.5);
    // Half of the 1 s wait has passed; the margin of 0.05 allows for three frames.
    EXPECT_NEAR(bar->_image->fillAmount, 0.5f, 0.05f);
    // The flag alone removes nothing: the bar is still there on the next line and goes during the
    // following frame. The wait had 0.5 s left, so running a further second shows that the
    // callback was dropped and not merely late.
    tower->canceled = true;
    EXPECT_TRUE(bar);
    b.Frame();
    EXPECT_FALSE(bar);
    b.Seconds(1);
    EXPECT_EQ(calls, 0);
    // Uncancelled, the same wait calls back once, at its end.
    IncomeTowerController* other = base.AddTower({20, 0, 0}, 12);
    // calls is still 0, so the 1 expected below comes from this tower alone. 0.9 s is 54 frames
    // and the next 0.2 s makes 66, past the 60 of the wait.
    b.Frame();
    other->StartRoutine(other->WaitDelay(1, [&] { ++calls; }));
    b.Seconds(0.9);
    EXPECT_EQ(calls, 0);
    b.Seconds(0.2);
    EXPECT_EQ(calls, 1);
}

// A played level: the towers pay on their cycle, a fallen building stops its tower, an upgrade bought
// through the pop-up's button shortens the cycle, and the balance on disk adds up.
TEST(IncomeTowerTest, PlayedLevelPaysOnTheCycleAndTheSaveAddsUp) {
    test::Battle b({500, 20, 500});
    Base base(b);
    base.income->incomePerLevel = 20;
    IncomeTowerController* first = base.AddTower({0, 0, 0}, 12);
    IncomeTowerController* second = base.AddTower({10, 0, 0}, 12);
    b.AddBuilding({300, 0, 300});   // the level's target, so that the level is not won at once
    b.airship->flownSeconds = 1e9f; // steered all along
    b.airship->unflownLoseSeconds = 1e9f;
    b.Frame();
    b.Seconds(20);
    EXPECT_FLOAT_EQ(b.game->Currency(), 0) << "nothing is paid before play";

    b.game->HasStarted(true);
    b.Seconds(11.9);
    EXPECT_FLOAT_EQ(b.game->Currency(), 0);
    b.Seconds(0.2);
    EXPECT_FLOAT_EQ(b.game->Currency(), 40); // both towers, 20 each
    EXPECT_EQ(base.All<IncomeText>().size(), 2u);
    if (!base.All<IncomeText>().empty()) {
        EXPECT_EQ(base.All<IncomeText>()[0]->meshProUGUI->text, "+20");
    }

    // The second building falls: its tower stops, its bar goes.
    base.buildings[1]->GetShot(1000);
    b.Seconds(12);
    EXPECT_FLOAT_EQ(b.game->Currency(), 60);
    EXPECT_FALSE(second->radialBarCircle30);

    // A level bought through the pop-up: 430 in four presses, then the cycle is 10 s and pays 40.
    b.game->Currency(500);
    UpgradePopUp* popUp = OpenPopUp(base, first);
    ASSERT_NE(popUp, nullptr);
    for (int press = 0; press < 4; ++press) popUp->_button->Click();
    EXPECT_FLOAT_EQ(b.game->Currency(), 70);
    EXPECT_FLOAT_EQ(first->TowerSpeed, 10);
    EXPECT_EQ(first->machineLvl, 2);
    EXPECT_EQ(base.All<RankUp>().size(), 1u); // a badge over the ranked-up tower
    b.Seconds(9.9);
    EXPECT_FLOAT_EQ(b.game->Currency(), 70);
    b.Seconds(0.2);
    EXPECT_FLOAT_EQ(b.game->Currency(), 110);
    b.Seconds(10);
    EXPECT_FLOAT_EQ(b.game->Currency(), 150);

    // The win stops the pay; the file holds what was earned and spent.
    b.game->HasWon(true);
    b.Seconds(30);
    EXPECT_FLOAT_EQ(b.game->Currency(), 150);
    ASSERT_TRUE(b.SaveFileExists());
    b.game->Currency(0);
    b.save->Load();
    EXPECT_FLOAT_EQ(b.game->Currency(), 150);
}

} // namespace

// Sitting still never pays: the towers pay while the airship is steered, hold while nobody touches
// the stick, and a minute of play without a touch loses the level.
TEST(IncomeTowerTest, AnAirshipNobodySteersEarnsNothingAndIsLostAfterAMinute) {
    test::Battle b({500, 20, 500});
    Base base(b);
    base.income->incomePerLevel = 20;
    base.AddTower({0, 0, 0}, 3);
    b.AddBuilding({300, 0, 300});
    b.Frame();
    b.game->HasStarted(true);
    b.Seconds(4.5); // steered at the start: one cycle's pay, then the towers hold
    EXPECT_FLOAT_EQ(b.game->Currency(), 20);
    b.Seconds(20);
    EXPECT_FLOAT_EQ(b.game->Currency(), 20) << "paid while nobody steered";

    b.Stick({0, 0.5f});
    b.Seconds(0.1);
    b.Stick({0, 0});
    b.Seconds(3.2);
    EXPECT_FLOAT_EQ(b.game->Currency(), 40) << "steering again starts the towers again";
    EXPECT_FALSE(b.game->hasLost);

    b.Seconds(56.5);
    EXPECT_FALSE(b.game->hasLost) << "lost before a minute without a touch";
    b.Seconds(0.6);
    EXPECT_TRUE(b.game->hasLost);
    EXPECT_EQ(b.airship->lossCause, PlayerController::LossCause::Unflown);
    EXPECT_FLOAT_EQ(b.game->Currency(), 40);
}
