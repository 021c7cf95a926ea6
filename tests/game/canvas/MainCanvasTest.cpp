// The main canvas: the balance label in the selected currency's panel, the panels of the playing
// state, and labels that wait for the save to be loaded.
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "tests/game/support/StateScene.h"

using namespace engine;
using statetest::StateSceneTest;
using State = GameManager::PlayingState;
using Currency = VariablesExtensions::CurrencyType;

namespace {
// Each test sets config first where it needs other values, then calls LoadLevel, and only
// afterwards uses gm() and canvas(). Panels and labels are addressed by their path in the scene,
// so renaming an object there breaks these checks.
class MainCanvasTest : public StateSceneTest {
protected:
    // Neither the found object nor its component is checked for null, so the path must name an
    // existing object that carries a Text.
    std::string Label(const char* path) { return Find(path)->GetComponent<ui::Text>()->text; }
    bool Pulsing(const char* path) { return Find(path)->GetComponent<Animation>()->IsPlaying(); }
    // Sets only the flag that the labels wait for and reads no file. The frames afterwards give
    // the canvas time to notice it.
    void LoadSave() {
        SaveManager::instance->hasLoaded = true;
        Frames();
    }
};
} // namespace

// The balance of 1500 is shortened to "1.5K" for each currency, and Cash alone puts "$" in front.
TEST_F(MainCanvasTest, CashShowsTheBalanceWithADollarSignAndOtherCurrenciesWithout) {
    struct Case {
        Currency currency;
        const char* panel;
        const char* text;
    };
    const Case cases[] = {{Currency::Cash, "Canvas/Cash/Label", "$1.5K"},
                          {Currency::Coins, "Canvas/Coins/Label", "1.5K"},
                          {Currency::Gems, "Canvas/Gems/Label", "1.5K"}};
    config.currency = 1500;
    LoadLevel();
    // The flag is set without running frames, because each round of the loop restarts the scene
    // and runs its own.
    SaveManager::instance->hasLoaded = true;
    for (const Case& c : cases) {
        gm().currencyType = c.currency;
        gm().RestartFunction(); // each scene's canvas takes the manager's currency when it starts
        Frames(3);
        EXPECT_EQ(Label(c.panel), c.text);
        EXPECT_FALSE(Pulsing(c.panel)) << "the first showing is not animated";
    }
}

// The save is never marked as loaded here, yet GetCash(20) writes "20" to the label. A change of
// balance does not wait for the save as the first showing does.
TEST_F(MainCanvasTest, OnlyTheSelectedCurrencysPanelShowsAndItsLabelCarriesTheBalance) {
    config.currencyType = Currency::Gems;
    config.currencyPanels = 4;
    LoadLevel();
    EXPECT_FALSE(Shown("Canvas/Coins"));
    EXPECT_TRUE(Shown("Canvas/Gems"));
    EXPECT_FALSE(Shown("Canvas/Cash"));
    EXPECT_FALSE(Shown("Canvas/None"));
    gm().GetCash(20);
    EXPECT_EQ(Label("Canvas/Gems/Label"), "20");
    EXPECT_TRUE(Pulsing("Canvas/Gems/Label"));
    // The configured label is left alone while a currency panel is selected.
    EXPECT_EQ(Label("Canvas/ConfiguredLabel"), "configured");
}

// None counts as a selection only when a fourth panel exists. Its label then takes the plain
// number, without a "$".
TEST_F(MainCanvasTest, NoneWithAFourthPanelSelectsIt) {
    config.currencyType = Currency::None;
    config.currencyPanels = 4;
    config.currency = 7;
    LoadLevel();
    LoadSave();
    EXPECT_TRUE(Shown("Canvas/None"));
    EXPECT_EQ(Label("Canvas/None/Label"), "7");
}

// With no panel for None, the balance goes to the configured label instead: 2500000 becomes
// "2.5M", and a later gain pulses that label.
TEST_F(MainCanvasTest, NoneWithFewerPanelsHidesThemAllAndKeepsTheConfiguredLabel) {
    config.currencyType = Currency::None;
    config.currency = 2500000;
    LoadLevel();
    for (const char* panel : {"Canvas/Coins", "Canvas/Gems", "Canvas/Cash"})
        EXPECT_FALSE(Shown(panel)) << panel;
    LoadSave();
    EXPECT_EQ(Label("Canvas/ConfiguredLabel"), "2.5M");
    gm().GetCash(1);
    EXPECT_TRUE(Pulsing("Canvas/ConfiguredLabel"));
    EXPECT_EQ(Label("Canvas/Cash/Label"), "Cash label");
}

TEST_F(MainCanvasTest, BeforeTheSaveIsLoadedTheBalanceKeepsItsConfiguredText) {
    config.currency = 900;
    LoadLevel();
    // Thirty frames show that time alone does not fill the label; only the loaded flag does.
    Frames(30);
    EXPECT_EQ(Label("Canvas/Cash/Label"), "Cash label");
    LoadSave();
    // An amount below a thousand is written in full, without a suffix.
    EXPECT_EQ(Label("Canvas/Cash/Label"), "$900");
}

TEST_F(MainCanvasTest, PanelsFollowThePlayingState) {
    LoadLevel();
    // These three states leave the panels as the scene set them up. They are checked together, so
    // a failure does not tell which call caused it.
    canvas().PanelsVisibility(State::Idle);
    canvas().PanelsVisibility(State::Eol);
    canvas().PanelsVisibility(State::Battling);
    EXPECT_TRUE(Shown("Canvas/Prestart"));
    EXPECT_FALSE(Shown("Canvas/Losing"));
    EXPECT_FALSE(Shown("Canvas/Winning"));

    canvas().PanelsVisibility(State::Playing);
    EXPECT_FALSE(Shown("Canvas/Prestart"));
    // The two end panels exclude each other: showing one hides the other, in either order.
    canvas().PanelsVisibility(State::Losing);
    EXPECT_TRUE(Shown("Canvas/Losing"));
    EXPECT_FALSE(Shown("Canvas/Winning"));
    canvas().PanelsVisibility(State::Winning);
    EXPECT_TRUE(Shown("Canvas/Winning"));
    EXPECT_FALSE(Shown("Canvas/Losing"));
    EXPECT_FALSE(Shown("Canvas/Prestart")); // nothing brings the pre-start panel back
}

TEST_F(MainCanvasTest, TheEndPanelsPutTheBattleHudAway) {
    struct Case {
        const char* what;
        // A pointer to the manager's method lets one loop drive both endings through the same
        // steps.
        void (GameManager::*flag)(bool);
        const char* panel;
    };
    const Case cases[] = {{"won", &GameManager::HasWon, "Canvas/Winning"},
                          {"lost", &GameManager::HasLost, "Canvas/Losing"}};
    LoadLevel();
    for (const Case& c : cases) {
        // The interface objects are made anew each round, since the restart at the end of a round
        // replaces the canvas they hang from.
        GameObject* hud = world.CreateObject("Hud", &canvas().transform());
        GameObject* bars = world.CreateObject("Bars", &canvas().transform());
        canvas().battleHud = {hud, bars, nullptr}; // a missing entry is passed over
        gm().HasStarted(true);
        EXPECT_TRUE(hud->activeSelf()) << c.what << ": playing keeps the battle's interface";
        (gm().*c.flag)(true);
        EXPECT_TRUE(Shown(c.panel)) << c.what;
        EXPECT_FALSE(hud->activeSelf()) << c.what;
        EXPECT_FALSE(bars->activeSelf()) << c.what;
        EXPECT_TRUE(Shown("Canvas/Cash")) << c.what << ": the balance stays in view";
        gm().HasStarted(true); // a stick still held after the end brings nothing back
        EXPECT_FALSE(hud->activeSelf()) << c.what;
        gm().RestartFunction(); // the next scene comes with its own canvas
        Frames(3);
    }
}

TEST_F(MainCanvasTest, LeavingTheMapHidesEveryCurrencyPanel) {
    LoadLevel();
    canvas().DisableCurrencyPanels();
    for (const char* panel : {"Canvas/Coins", "Canvas/Gems", "Canvas/Cash"})
        EXPECT_FALSE(Shown(panel)) << panel;
}

TEST_F(MainCanvasTest, TheRestartButtonRestartsTheLevel) {
    LoadLevel();
    gm().HasStarted(true);
    // Stands for an animation still running on the canvas at the moment of the restart.
    tween::Tween pulse = tween::Scale(canvas().transform(), 1.2f, 1);
    canvas().RestartLevel();
    // The tween must end within the call itself, because no frame has run yet. The same holds for
    // the return to Idle.
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(gm().playingState, State::Idle);
    Frames();
    // One scene comes from LoadLevel and the second from the restart, which is carried out only
    // once frames run.
    EXPECT_EQ(scenesBuilt, 2);
}

TEST_F(MainCanvasTest, EachSceneLoadBringsANewCanvasAsTheInstance) {
    LoadLevel();
    SaveManager::instance->hasLoaded = true;
    // A Ref reads as false once its object is gone, which a raw pointer could not show.
    Ref<MainCanvas> first = &canvas();
    gm().RestartFunction();
    Frames(3);
    EXPECT_FALSE(first);
    ASSERT_TRUE(MainCanvas::instance);
    // The loaded flag outlives the restart, so the new canvas shows the balance without another
    // LoadSave.
    EXPECT_EQ(Label("Canvas/Cash/Label"), "$0");
    gm().GetCash(5); // reaches the new canvas
    EXPECT_EQ(Label("Canvas/Cash/Label"), "$5");
}

TEST_F(MainCanvasTest, TheGameRunsWithoutACanvas) {
    config.withCanvas = false;
    LoadLevel();
    gm().GetCash(5);
    gm().HasStarted(true);
    gm().HasLost(true);
    EXPECT_EQ(gm().playingState, State::Losing);
}
