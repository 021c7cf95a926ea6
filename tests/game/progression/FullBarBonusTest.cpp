// The winning panel's bar: five wins fill it, and the win that fills it pays the bonus - once, when
// it fills, and never for a bar that was full already.
#include <gtest/gtest.h>

#include "Battle.h"
#include "engine/ui/Widgets.h"
#include "game/progression/FillabeImageController.h"
#include "game/progression/LevelRewards.h"
#include "game/progression/SavedPlayer.h"

using namespace engine;

namespace {

struct Panel {
    test::Battle battle;
    LevelRewards* rewards = nullptr;
    FillabeImageController* bar = nullptr;

    Panel() {
        CreationScope scope(battle.world);
        GameObject* o = battle.world.CreateObject("WinningPanel");
        rewards = o->AddComponent<LevelRewards>();
        rewards->fillPerWin = 0.2f;
        rewards->fullBarBonus = 300;
        rewards->cashWaves = 0;
        GameObject* b = battle.world.CreateObject("ProgressBar", &o->transform());
        bar = b->AddComponent<FillabeImageController>();
        bar->_fore = battle.world.CreateObject("Fore", &b->transform())->AddComponent<ui::Image>();
        rewards->progressBar = bar;
        battle.Frame(); // the save is loaded
    }
};

} // namespace

TEST(FullBarBonusTest, TheBonusIsPaidOnceWhenTheBarFillsAndNeverForABarAlreadyFull) {
    struct Case {
        const char* name;
        float barBefore; // the bar's fill the save holds before the win
        int panelShown;  // how often the winning panel comes up for the one win
        float paid;
    };
    const Case cases[] = {
        {"the fifth win fills the bar", 0.8f, 1, 300},
        {"the panel shown twice for the win", 0.8f, 2, 300},
        {"a win past full", 0.9f, 1, 300},
        {"a win short of full", 0.4f, 1, 0},
        {"a bar that was full already", 1.0f, 1, 0},
        {"a bar full already, the panel shown twice", 1.0f, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel p;
        SavedPlayerRecord()->fillableImage = c.barBefore;
        for (int i = 0; i < c.panelShown; ++i) p.rewards->ShowOnWinningPanel();
        p.battle.Seconds(4); // the bar runs up, holds and starts over
        EXPECT_FLOAT_EQ(p.battle.game->Currency(), c.paid);
    }
}

// After the bar filled and started over, the next win only fills it again: no second bonus.
TEST(FullBarBonusTest, TheWinAfterTheBonusPaysNoBonus) {
    Panel first;
    SavedPlayerRecord()->fillableImage = 0.8f;
    first.rewards->ShowOnWinningPanel();
    first.battle.Seconds(4);
    ASSERT_FLOAT_EQ(first.battle.game->Currency(), 300);
    EXPECT_FLOAT_EQ(SavedPlayerRecord()->fillableImage, 0) << "a full bar starts over";
    first.rewards->ShowOnWinningPanel(); // the next win's panel, on the same scene
    first.battle.Seconds(4);
    EXPECT_FLOAT_EQ(first.battle.game->Currency(), 300);
}
