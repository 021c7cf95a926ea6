// The level map, the stage selector and the stage progress line.
#include <gtest/gtest.h>

#include <vector>

#include "Battle.h"
#include "engine/ui/Widgets.h"
#include "game/progression/LevelStageUI.h"
#include "game/progression/Level_Icon.h"
#include "game/progression/LevelsMapPanel.h"
#include "game/progression/PrgoressLineController.h"
#include "game/progression/StageNumberSquare.h"
#include "game/progression/StagesSelector.h"
#include "game/save/LevelProgress.h"
#include "game/state/LevelsController.h"

using namespace engine;

namespace {

// Builds the level map, the stage selector and the progress line out of bare objects and checks
// what they show at a given point in the game. In the map tests the level reached is set first,
// SetAllLevelData hands it to the icons, an icon's ShowLevelStages fills the shared stage entries,
// and a stage's EnterLevel starts the battle. The progress line needs no battle: LoadData gives it
// its numbers, IntilizeAll draws them and StagePassed moves it on. Indices count from 0 while the
// labels count from 1.
ui::Text* Label(World& world, const char* name, GameObject* parent) {
    return world.CreateObject(name, &parent->transform())->AddComponent<ui::Text>();
}

// Seven icons and six stages, wired by hand. Nothing here connects an icon to the selector, so
// ShowLevelStages has to find it on its own.
class LevelMapTest : public ::testing::Test {
protected:
    test::Battle battle;
    LevelsMapPanel* map = nullptr;
    StagesSelector* selector = nullptr;
    std::vector<Level_Icon*> icons;
    std::vector<LevelStageUI*> stages;

    explicit LevelMapTest(int iconCount = 7) {
        World& w = battle.world;
        CreationScope scope(w);
        GameObject* mapObject = w.CreateObject("LevelsMap");
        map = mapObject->AddComponent<LevelsMapPanel>();
        map->Collection = w.CreateObject("Panel", &mapObject->transform());
        for (int i = 0; i < iconCount; ++i) {
            GameObject* o = w.CreateObject("Level" + std::to_string(i + 1), &map->Collection->transform());
            auto* icon = o->AddComponent<Level_Icon>();
            icon->_levelUI = static_cast<Level_Icon::levelUI>(i);
            icon->levelButton = o->AddComponent<ui::Button>();
            icon->levelTexxt = Label(w, "Label", o);
            map->level_Icons.push_back(icon);
            icons.push_back(icon);
        }
        GameObject* selectorObject = w.CreateObject("StagesSelector");
        selector = selectorObject->AddComponent<StagesSelector>();
        selector->collection = w.CreateObject("Panel", &selectorObject->transform());
        // Closed to begin with, so that a test finding it open knows that ShowLevelStages opened
        // it.
        selector->collection->SetActive(false);
        for (int i = 0; i < 6; ++i) {
            GameObject* o =
                w.CreateObject("Stage" + std::to_string(i + 1), &selector->collection->transform());
            auto* stage = o->AddComponent<LevelStageUI>();
            stage->_stageLevel = static_cast<StageLevel>(i);
            stage->_button = o->AddComponent<ui::Button>();
            stage->StageText = Label(w, "Stage", o);
            stage->levelText = Label(w, "Level", o);
            stage->checkedOBJ = w.CreateObject("Check", &o->transform());
            selector->levelStageUIs.push_back(stage);
            stages.push_back(stage);
        }
        battle.Frame(); // the save is loaded
    }
    // Call it after the constructor's frame has loaded the save and before SetAllLevelData, which
    // works from this number.
    void Reached(int level) { battle.game->levelNo = level; }
};

} // namespace

TEST_F(LevelMapTest, LevelThreeReachedOpensTheFirstThreeAndTheStagesOfTheTwoWonByTheirMedals) {
    Reached(3);
    map->SetAllLevelData();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(icons[i]->levelButton->interactable, i < 3) << "icon " << i + 1;
        EXPECT_EQ(icons[i]->AllOpned, i < 2) << "icon " << i + 1;
        EXPECT_EQ(icons[i]->levelTexxt->text, std::to_string(i + 1));
    }

    icons[2]->ShowLevelStages();
    EXPECT_TRUE(selector->collection->activeSelf());
    for (LevelStageUI* stage : stages) {
        EXPECT_FALSE(stage->_button->interactable) << "the level reached is not won yet";
        EXPECT_FALSE(stage->checkedOBJ->activeSelf());
        EXPECT_TRUE(stage->grantSummonCard);
        EXPECT_EQ(stage->levelText->text, "LEVEL 3");
    }
    EXPECT_EQ(stages[2]->StageText->text, "STAGE 3");
    EXPECT_EQ(stages[5]->StageText->text, "STAGE 6");

    // A won level: its win is the first stage, ticked; the second opens only once the first has all
    // three medals, whether earned in one win or over several.
    struct Case {
        std::vector<int32_t> winsOfStage1; // the medals each win of the first stage met
        int32_t open;                      // the stages open after them
    };
    const Case cases[] = {
        {{}, 1},
        {{LevelProgress::kNoLifeLost | LevelProgress::kUnderTime}, 1},
        {{LevelProgress::kAllMedals}, 2},
        {{LevelProgress::kNoLifeLost, LevelProgress::kAboveHalfHealth, LevelProgress::kUnderTime}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winsOfStage1.size());
        battle.save->progress = {};
        for (int32_t medals : c.winsOfStage1) battle.save->progress.RecordWin(1, 1, medals);
        selector->CloseLevelStages();
        icons[0]->ShowLevelStages();
        for (LevelStageUI* stage : stages) {
            const bool won = stage->stage == 1;
            EXPECT_EQ(stage->_button->interactable, stage->stage <= c.open) << "stage " << stage->stage;
            EXPECT_EQ(stage->checkedOBJ->activeSelf(), won) << "stage " << stage->stage;
            EXPECT_EQ(stage->grantSummonCard, !won);
            EXPECT_EQ(stage->_level, 1);
            EXPECT_EQ(stage->_button->normalColor, won ? stage->_color : engine::Color::White());
        }
    }
}

// Both limits, i < 9 and i < 8, hold up to the last index, 6.
TEST_F(LevelMapTest, ALevelBeyondTheLastIconOpensEveryIcon) {
    Reached(9);
    map->SetAllLevelData();
    for (Level_Icon* icon : icons) {
        EXPECT_TRUE(icon->levelButton->interactable);
        EXPECT_TRUE(icon->AllOpned);
    }
}

TEST_F(LevelMapTest, EnteringAStageOfAWonLevelFliesItsBattlefieldAndKeepsTheLevelReached) {
    Reached(3);
    map->SetAllLevelData();
    icons[1]->ShowLevelStages();
    // EnterLevel is called directly and not through a click, so this line is what shows that a
    // player could press the button.
    ASSERT_TRUE(stages[0]->_button->interactable);
    stages[0]->EnterLevel(); // the stage button's action
    EXPECT_FALSE(map->Collection->activeSelf());
    EXPECT_FALSE(selector->collection->activeSelf());
    EXPECT_EQ(battle.game->playingState, GameManager::PlayingState::Playing);
    EXPECT_EQ(battle.game->replayedLevel, 2);
    battle.game->HasWon(true);
    EXPECT_EQ(battle.game->levelNo, 3) << "a replay does not move the level on";
}

namespace {

class ProgressLineTest : public ::testing::Test {
protected:
    World world;
    PrgoressLineController* line = nullptr;
    std::vector<StageNumberSquare*> squares;

    ProgressLineTest() {
        CreationScope scope(world);
        GameObject* o = world.CreateObject("ProgressLine");
        line = o->AddComponent<PrgoressLineController>();
        line->_battleLvl = Label(world, "BattleLevel", o);
        for (int i = 0; i < 5; ++i) {
            GameObject* s = world.CreateObject("Square" + std::to_string(i + 1), &o->transform());
            auto* square = s->AddComponent<StageNumberSquare>();
            square->stageText = Label(world, "Number", s);
            square->bossImage = world.CreateObject("Boss", &s->transform())->AddComponent<ui::Image>();
            square->bossImage->gameObject().SetActive(false);
            square->currentImage = s->AddComponent<ui::Image>();
            line->stageNumberSquares.push_back(square);
            squares.push_back(square);
        }
    }
    // Joins the labels with single spaces, so that one comparison checks both the numbers and
    // their order.
    std::string Numbers() const {
        std::string all;
        for (StageNumberSquare* s : squares) all += (all.empty() ? "" : " ") + s->stageText->text;
        return all;
    }
    bool Boss(int i) const { return squares[i]->bossImage->gameObject().activeSelf(); }
};

} // namespace

TEST_F(ProgressLineTest, FivePassedStagesWrapTheLineToSixToTenAndTheFifthIsTheBoss) {
    line->LoadData(0, 0, 0);
    EXPECT_EQ(line->_battleLvl->text, "Battle level 1");
    line->IntilizeAll();
    EXPECT_EQ(Numbers(), "1 2 3 4 5");
    EXPECT_EQ(squares[0]->currentImage->color, squares[0]->normalColor);

    // Four passes move the index from 0 to 4, the last square, where the boss image takes the
    // place of the number.
    for (int i = 0; i < 4; ++i) line->StagePassed();
    EXPECT_EQ(line->CurrentStageNum, 4);
    EXPECT_TRUE(Boss(4)) << "the fifth square, lit, is the boss";
    EXPECT_FALSE(squares[4]->stageText->gameObject().activeSelf());
    EXPECT_EQ(squares[4]->currentImage->color, squares[4]->bossColor);

    // The fifth pass runs off the end: the index returns to 0 and square i now reads 5 + i + 1.
    // The first square must still show a number and no boss.
    line->StagePassed();
    EXPECT_EQ(line->CurrentStageNum, 0);
    EXPECT_EQ(line->ActualStageNum, 5);
    EXPECT_EQ(Numbers(), "6 7 8 9 10");
    EXPECT_FALSE(Boss(0));
    EXPECT_TRUE(squares[0]->stageText->gameObject().activeSelf());
    EXPECT_EQ(squares[0]->currentImage->color, squares[0]->normalColor);
}

TEST_F(ProgressLineTest, StarterMachinesSetsUpTheLine) {
    // Square i will read 10 + i + 1, so the row runs from 11 to 15; the square at index 2 is the
    // current one, and the battle level is 12 + 1.
    line->LoadData(2, 10, 12);
    EXPECT_EQ(line->_battleLvl->text, "Battle level 13");
    LevelsController* catalogue = nullptr;
    {
        CreationScope scope(world);
        catalogue = world.CreateObject("LevelsController")->AddComponent<LevelsController>();
    }
    world.RunFrame(1.0f / 60);
    // The test neither calls IntilizeAll nor hands the line to the catalogue; StarterMachines has
    // to reach the line and draw it.
    catalogue->StarterMachines(); // entering a stage sets up the line
    EXPECT_EQ(Numbers(), "11 12 13 14 15");
    EXPECT_EQ(squares[2]->currentImage->color, squares[2]->normalColor);
}
