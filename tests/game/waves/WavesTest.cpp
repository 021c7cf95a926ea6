// The wave starter, the next-wave countdown and the damage numbers.
#include <gtest/gtest.h>

#include "Battle.h"
#include "engine/core/Template.h"
#include "engine/ui/Widgets.h"
#include "game/bunkers/BunkersManager.h"
#include "game/hud/RadialBarCircle30.h"
#include "game/hud/TextPopup.h"
#include "game/waves/EnemyWavesManager.h"
#include "game/waves/WaveIndicatorController.h"

using namespace engine;

TEST(EnemyWavesTest, StartingTheWavesTwiceEmptiesTheManaOnce) {
    test::Battle battle;
    BunkersManager* roster = nullptr;
    EnemyWavesManager* waves = nullptr;
    {
        CreationScope scope(battle.world);
        roster = battle.world.CreateObject("Bunkers")->AddComponent<BunkersManager>();
        waves = battle.world.CreateObject("Waves")->AddComponent<EnemyWavesManager>();
    }
    // The roster needs this frame to get its starting mana; the next check makes sure there is
    // some to empty.
    battle.Frame();
    ASSERT_GT(roster->_ManaAmount, 0);
    waves->StartAllWaves(0);
    EXPECT_EQ(roster->_ManaAmount, 0);
    EXPECT_TRUE(waves->hasStarted);
    // Without a gain in between, a second emptying could not be told from none, as the mana would
    // be 0 either way.
    roster->ChangeManaAmount(40);
    waves->StartAllWaves(0);
    EXPECT_EQ(roster->_ManaAmount, 40) << "mana gained in between survives";
}

// The fraction is dropped, not rounded: 12.7 gives 12. The minus is put before the number as text,
// which is why 0.9 reads "-0". Damage too large for a 32-bit int, such as 3e10, is held at
// 2147483647.
TEST(EnemyWavesTest, DamageNumbersAreCutToWholeNumbers) {
    struct Case {
        float damage;
        const char* text;
    };
    const Case cases[] = {
        {12.7f, "-12"}, {12.0f, "-12"}, {0.9f, "-0"}, {250, "-250"}, {3e10f, "-2147483647"}};
    for (const Case& c : cases) EXPECT_EQ(DamageText(c.damage), c.text) << c.damage;
}

namespace {

GameObject* BuildIndicator(World& w, Transform* parent) {
    GameObject* o = w.CreateObject("Indicator", parent);
    o->AddComponent<ui::RectTransform>();
    auto* bar = o->AddComponent<RadialBarCircle30>();
    bar->_image = o->AddComponent<ui::Image>();
    // A starting fill that a test can recognise: if it still reads 0.25 later, no countdown has
    // written to the bar.
    bar->_image->fillAmount = 0.25f;
    return o;
}

// Stands in for the popup's prefab. The text sits on the same object as the popup, so a test can
// read it from the child it finds.
GameObject* BuildPopup(World& w, Transform* parent) {
    GameObject* o = w.CreateObject("TextPopup", parent);
    o->AddComponent<ui::RectTransform>();
    o->AddComponent<TextPopup>()->_text = o->AddComponent<ui::Text>();
    return o;
}

// A battle with a panel for the bars and a controller that makes its bars from the indicator
// template. The controller is given the template's address, so the template is a member and lasts
// as long as the controller can use it.
struct Countdown {
    test::Battle battle;
    FunctionTemplate indicator{"Indicator", BuildIndicator};
    WaveIndicatorController* waves = nullptr;
    Countdown() {
        CreationScope scope(battle.world);
        battle.canvas->RadialBarsPanel =
            &battle.world.CreateObject("RadialBars", &battle.canvas->transform())->transform();
        waves = battle.world.CreateObject("Spawn")->AddComponent<WaveIndicatorController>();
        waves->IndicatorObject.ptr = &indicator;
    }
    // A bar that has been destroyed still counts until the next frame removes it from the panel.
    int Indicators() { return battle.canvas->RadialBarsPanel->childCount(); }
};

} // namespace

TEST(WaveIndicatorTest, AZeroCountdownIsGoneWithinTheCallWithoutAFill) {
    Countdown c;
    c.battle.Frame();
    c.waves->PepareNextWave(0);
    EXPECT_FALSE(c.waves->radialBarCircle30) << "let go within the call";
    ASSERT_EQ(c.Indicators(), 1);
    // Reached through the panel, because the controller has already let go of its own reference.
    RadialBarCircle30* made =
        c.battle.canvas->RadialBarsPanel->GetChild(0)->gameObject().GetComponent<RadialBarCircle30>();
    EXPECT_FLOAT_EQ(made->_image->fillAmount, 0.25f) << "no fill update";
    // The bar was marked for removal within the call, but leaves the panel only in this frame.
    c.battle.Frame();
    EXPECT_EQ(c.Indicators(), 0);
}

TEST(WaveIndicatorTest, TheCountdownFillsAndGoesWhenTimeIsUp) {
    Countdown c;
    c.battle.Frame();
    c.waves->PepareNextWave(1);
    ASSERT_TRUE(c.waves->radialBarCircle30);
    // A reference of the test's own: the controller's will move on to the second bar, while this
    // one turns false when the first is destroyed.
    Ref<RadialBarCircle30> bar = c.waves->radialBarCircle30;
    c.battle.Seconds(0.5);
    EXPECT_NEAR(bar->_image->fillAmount, 0.5f, 0.03f);
    c.waves->PepareNextWave(2); // a new countdown replaces the running one
    c.battle.Frame();
    EXPECT_FALSE(bar);
    EXPECT_EQ(c.Indicators(), 1);
    // Just over the 2 s of the second countdown. The count falls to 0, so the replaced countdown
    // left no bar behind.
    c.battle.Seconds(2.1);
    EXPECT_EQ(c.Indicators(), 0);
    EXPECT_FALSE(c.waves->radialBarCircle30);
}

// On a harder stage of a won level the waves come sooner: a wave's countdown runs as much shorter,
// so that it still ends as its wave sets out.
TEST(WaveIndicatorTest, OnAHarderStageTheCountdownShortensWithItsWave) {
    Countdown c;
    c.battle.levels->stageTiers = {{1, 1, 1, 1}, {1, 1, 0.5f, 1}};
    c.battle.game->replayedLevel = 1;
    c.battle.game->replayedStage = 2;
    c.battle.Frame();
    c.waves->PepareNextWave(4);
    ASSERT_TRUE(c.waves->radialBarCircle30);
    Ref<RadialBarCircle30> bar = c.waves->radialBarCircle30;
    c.battle.Seconds(1);
    EXPECT_NEAR(bar->_image->fillAmount, 0.5f, 0.03f) << "half of its 2 s";
    c.battle.Seconds(1.1);
    EXPECT_EQ(c.Indicators(), 0);
}

TEST(EnemyWavesTest, ADamageNumberFloatsOverTheHitAndGoes) {
    test::Battle battle;
    FunctionTemplate popup{"TextPopup", BuildPopup};
    battle.levels->textPopup.ptr = &popup;
    EnemyWavesManager* waves = nullptr;
    {
        CreationScope scope(battle.world);
        waves = battle.world.CreateObject("Waves")->AddComponent<EnemyWavesManager>();
    }
    battle.Frame();
    // The panel may already hold children, so the test compares with this count. It is also the
    // index of the popup, which is added last.
    const int before = battle.canvas->healthPanel->childCount();
    waves->CreateTextPopUp(12.7f, &battle.airship->transform());
    ASSERT_EQ(battle.canvas->healthPanel->childCount(), before + 1);
    Transform* made = battle.canvas->healthPanel->GetChild(before);
    EXPECT_EQ(made->gameObject().GetComponent<ui::Text>()->text, "-12");
    // The popup is still there after 0.6 s and gone after 0.8 s, so its life ends between the two.
    battle.Seconds(0.6);
    EXPECT_EQ(battle.canvas->healthPanel->childCount(), before + 1);
    battle.Seconds(0.2);
    EXPECT_EQ(battle.canvas->healthPanel->childCount(), before);
}
