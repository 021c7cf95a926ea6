// What the shipped game shows of the player's progress: the map tells won, current and locked levels
// apart with each won level's highest open stage and its medals, a won level's stages are ticked one
// by one as they are won and opened by their medals, the winning panel names the challenges and what
// the medals open, and its five-win bar stays up with the wins it holds.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/airship/PlayerController.h"
#include "game/base/HeartsPanelController.h"
#include "game/level/LevelManager.h"
#include "game/progression/FillabeImageController.h"
#include "game/progression/LevelStageUI.h"
#include "game/progression/Level_Icon.h"
#include "game/progression/LevelsMapPanel.h"
#include "game/progression/StagesSelector.h"
#include "game/save/LevelProgress.h"
#include "game/save/SaveManager.h"
#include "game/screens/StartScreen.h"
#include "game/sim/SimSession.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"

#include "tests/app/ShippedGame.h"

namespace {

// A save at `level` reached, the tutorial done and no cash (so no shop opens by itself).
void WriteSave(const std::filesystem::path& folder, int level) {
    std::ofstream(folder / "PlayerSave.save")
        << "<?xml version=\"1.0\" "
           "encoding=\"utf-8\"?>\n<SaveData><saveName>PlayerSave</saveName><playerSaveData>"
        << "<isSoundOn>true</isSoundOn><isHapticOn>true</isHapticOn><FTUE_Completed>true</FTUE_Completed>"
        << "<levelNo>" << level << "</levelNo><levelNoText>" << level << "</levelNoText>"
        << "<fillableImage>0.2</fillableImage><currency>0</currency></playerSaveData></SaveData>\n";
}

struct Game {
    engine::runtime::Runtime runtime{{.headless = true, .seed = 9}};
    engine::World& world = runtime.world();
    Game() {
        test::Shipped().RegisterScenes(world);
        world.LoadSceneNow("Main");
        Frames(3);
    }
    void Frames(int n) { runtime.Steps(n, SimSession::kFrameTime); }
    engine::GameObject* Find(const std::string& path) { return world.Find(path); }
    bool Shown(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    void Click(const std::string& path) {
        engine::GameObject* o = Find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not on the screen";
        auto* button = o->GetComponent<engine::ui::Button>();
        ASSERT_TRUE(button && button->interactable) << path << " cannot be pressed";
        button->Click();
    }
    void OpenMap() {
        Click("Canvas/StartPanel/MapButton");
        Frames(2);
    }
    Level_Icon* Icon(int level) {
        engine::GameObject* o = Find("Canvas/LevelsMap/Panel/Card/Level" + std::to_string(level));
        return o ? o->GetComponent<Level_Icon>() : nullptr;
    }
    int LitStars(int level) {
        Level_Icon* icon = Icon(level);
        if (!icon || !icon->starsRow || !icon->starsRow->activeInHierarchy()) return -1;
        int lit = 0;
        for (const auto& star : icon->starImages) lit += star && star->color == icon->litStar ? 1 : 0;
        return lit;
    }
    // The stage a won level's icon shows; empty when it shows none.
    std::string StageShown(int level) {
        Level_Icon* icon = Icon(level);
        if (!icon || !icon->stageText || !icon->stageText->gameObject().activeInHierarchy()) return "";
        return icon->stageText->text;
    }
    // The lit medals of a stage button, as LevelProgress's medals.
    int32_t StageMedals(int stage) {
        LevelStageUI* s = Stage(stage);
        int32_t medals = 0;
        for (size_t i = 0; s && i < s->medalImages.size(); ++i)
            if (s->medalImages[i] && s->medalImages[i]->color == s->litMedal) medals |= 1 << i;
        return medals;
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* o = Find(path);
        auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    LevelStageUI* Stage(int stage) {
        engine::GameObject* o = Find("Canvas/StagesSelector/Panel/Card/Stage" + std::to_string(stage));
        return o ? o->GetComponent<LevelStageUI>() : nullptr;
    }
    // For each of the six stages: 'v' ticked, 'o' open to fly, '-' not open.
    std::string Stages() {
        std::string marks;
        for (int i = 1; i <= 6; ++i) {
            LevelStageUI* s = Stage(i);
            bool open = s && s->_button && s->_button->interactable;
            bool ticked = s && s->checkedOBJ && s->checkedOBJ->activeSelf();
            marks += ticked ? (open ? 'v' : '?') : (open ? 'o' : '-');
        }
        return marks;
    }
    // The level won the way the airship's win routine wins it, then the winning panel's time.
    void Win() {
        ASSERT_TRUE(GameHooks::startWonRoutine);
        GameHooks::startWonRoutine();
        Frames(60 * 2);
    }
};

} // namespace

TEST(ProgressDisplayTest, TheMapTellsWonCurrentAndLockedLevelsApartWithTheStageAndMedalsOfEachWin) {
    test::FreshSave save("skyraid-progress-map");
    WriteSave(save.folder, 4);
    // Level 1: its first stage has every medal (so the second is open), the second two of them;
    // level 2: one medal of its first stage; level 3 won before stages were kept.
    std::ofstream(save.folder / "PlayerSave.progress")
        << "level 1 stars 3 stages 2\nlevel 1 stage 1 medals 7\nlevel 1 stage 2 medals 5\n"
        << "level 2 stars 1 stages 1\nlevel 2 stage 1 medals 2\n";
    Game game;
    game.OpenMap();
    ASSERT_TRUE(game.Shown("Canvas/LevelsMap/Panel"));
    EXPECT_EQ(game.LitStars(1), 2);
    EXPECT_EQ(game.StageShown(1), "STAGE 2");
    EXPECT_EQ(game.LitStars(2), 1);
    EXPECT_EQ(game.StageShown(2), "STAGE 1");
    EXPECT_EQ(game.LitStars(3), 0) << "a level won before medals were kept shows none yet";
    EXPECT_EQ(game.StageShown(3), "STAGE 1");
    EXPECT_EQ(game.LitStars(4), -1) << "the current level shows no medals";
    EXPECT_EQ(game.StageShown(4), "");
    EXPECT_EQ(game.LitStars(5), -1);
    for (int level : {1, 2, 3}) {
        Level_Icon* icon = game.Icon(level);
        ASSERT_TRUE(icon && icon->levelButton);
        EXPECT_EQ(icon->levelButton->normalColor, icon->wonColor) << "level " << level;
        EXPECT_FALSE(icon->currentMark->activeSelf()) << "level " << level;
    }
    Level_Icon* current = game.Icon(4);
    EXPECT_EQ(current->levelButton->normalColor, current->currentColor);
    EXPECT_TRUE(current->currentMark->activeSelf());
    EXPECT_TRUE(current->levelButton->interactable);
    Level_Icon* locked = game.Icon(5);
    EXPECT_FALSE(locked->levelButton->interactable) << "a locked level shows in the disabled colour";
    EXPECT_FALSE(locked->currentMark->activeSelf());
}

TEST(ProgressDisplayTest, AWonLevelsStagesAreTickedOneByOneAsTheyAreWon) {
    test::FreshSave save("skyraid-progress-stages");
    WriteSave(save.folder, 1);
    {
        Game game;
        game.Click("Canvas/StartPanel/PlayButton");
        game.Frames(30);
        game.Win();
        ASSERT_TRUE(GameManager::instance->HasWon());
        EXPECT_EQ(SaveManager::instance->progress.Of(1).stages, 1);
        EXPECT_GE(SaveManager::instance->progress.Of(1).stars, 1);
    }
    {
        Game game;
        game.OpenMap();
        game.Click("Canvas/LevelsMap/Panel/Card/Level1");
        game.Frames(1);
        EXPECT_EQ(game.Stages(), "vo----") << "one win ticks the first stage and opens the second";
        // The quick win met every challenge and opened the second stage: the map goes on showing the
        // stage that earned the medals, gold, not the grey ones of a stage not flown yet.
        EXPECT_EQ(SaveManager::instance->progress.Of(1).MedalsOf(1), LevelProgress::kAllMedals);
        EXPECT_EQ(game.StageShown(1), "STAGE 1");
        EXPECT_EQ(game.LitStars(1), 3);
        // The second stage flown and won: the level reached stays, the second stage is ticked.
        game.Click("Canvas/StagesSelector/Panel/Card/Stage2");
        game.Frames(30);
        EXPECT_EQ(GameManager::instance->replayedStage, 2);
        game.Win();
        EXPECT_EQ(GameManager::instance->levelNo, 2);
        EXPECT_EQ(SaveManager::instance->progress.Of(1).stages, 2);
    }
    Game game;
    game.OpenMap();
    game.Click("Canvas/LevelsMap/Panel/Card/Level1");
    game.Frames(1);
    EXPECT_EQ(game.Stages(), "vvo---");
    std::ifstream in(save.folder / "PlayerSave.progress");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("level 1 stars ", 0), 0u) << line;
    EXPECT_NE(line.find(" stages 2"), std::string::npos) << line;
}

// A challenge's medal is earned once and kept: a later win that misses it takes nothing away, the
// file holds each stage's medals on one line, and all three open the next stage after a restart.
TEST(ProgressDisplayTest, AStagesTickAndAChallengesMedalAreWrittenOnceAndKeptAcrossARestart) {
    test::FreshSave save("skyraid-progress-medals");
    WriteSave(save.folder, 1);
    {
        Game game;
        game.Click("Canvas/StartPanel/PlayButton");
        game.Frames(30);
        ASSERT_TRUE(HeartsPanelController::instance);
        HeartsPanelController::instance->OneHeartLost(); // a unit got through: no "No life lost"
        game.Win();
        EXPECT_EQ(SaveManager::instance->progress.Of(1).MedalsOf(1),
                  LevelProgress::kAboveHalfHealth | LevelProgress::kUnderTime);
        EXPECT_EQ(game.TextOf("Canvas/WinningPanel/Card/Challenge1"), "No life lost");
        EXPECT_EQ(game.TextOf("Canvas/WinningPanel/Card/Stage"), "STAGE 1");
        EXPECT_EQ(game.TextOf("Canvas/WinningPanel/Card/Unlock"), "All 3 medals open stage 2");
    }
    {
        Game game; // the app started again: what it shows comes from the file
        EXPECT_EQ(SaveManager::instance->progress.Of(1).stages, 1);
        game.OpenMap();
        game.Click("Canvas/LevelsMap/Panel/Card/Level1");
        game.Frames(1);
        EXPECT_EQ(game.Stages(), "v-----") << "two medals of three open nothing";
        EXPECT_EQ(game.StageMedals(1), LevelProgress::kAboveHalfHealth | LevelProgress::kUnderTime);
        // The first stage again, with no life lost but most of the airship's health gone.
        game.Click("Canvas/StagesSelector/Panel/Card/Stage1");
        game.Frames(30);
        ASSERT_TRUE(PlayerController::instance);
        PlayerController::instance->health = PlayerController::instance->_health * 0.3f;
        game.Win();
        EXPECT_EQ(SaveManager::instance->progress.Of(1).MedalsOf(1), LevelProgress::kAllMedals)
            << "the health medal of the first win stays";
        EXPECT_EQ(SaveManager::instance->progress.Of(1).stages, 1)
            << "a second win of stage 1 ticks no other";
        EXPECT_EQ(game.TextOf("Canvas/WinningPanel/Card/Unlock"), "Stage 2 open: harder, pays more");
    }
    Game game;
    game.OpenMap();
    game.Click("Canvas/LevelsMap/Panel/Card/Level1");
    game.Frames(1);
    EXPECT_EQ(game.Stages(), "vo----");
    EXPECT_EQ(game.StageMedals(1), LevelProgress::kAllMedals);
    EXPECT_EQ(game.StageMedals(2), 0);
    std::ifstream in(save.folder / "PlayerSave.progress");
    std::string line;
    int stageLines = 0;
    while (std::getline(in, line)) stageLines += line.rfind("level 1 stage 1 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(stageLines, 1);
}

TEST(ProgressDisplayTest, TheFiveWinBarStaysOnTheWinningPanelWithTheWinsItHolds) {
    test::FreshSave save("skyraid-progress-bar");
    WriteSave(save.folder, 2); // one win in the bar already (0.2)
    Game game;
    game.Click("Canvas/StartPanel/PlayButton");
    game.Frames(30);
    game.Win();
    engine::GameObject* bar = game.Find("Canvas/WinningPanel/Card/ProgressBar");
    ASSERT_NE(bar, nullptr);
    auto* fill = bar->GetComponent<FillabeImageController>();
    ASSERT_TRUE(fill && fill->_fore);
    for (int second = 0; second < 8; ++second) {
        game.Frames(60);
        EXPECT_TRUE(bar->activeInHierarchy()) << second << " s on";
        EXPECT_GT(bar->transform().localScale().x, 0.99f) << "the bar shrank away " << second << " s on";
        EXPECT_GE(fill->_fore->fillAmount, 0.2f) << second << " s on";
    }
    EXPECT_NEAR(fill->_fore->fillAmount, 0.4f, 1e-4f) << "two wins show as two fifths of the bar";
    EXPECT_EQ(fill->_foreText->text, "40%");
}

TEST(ProgressDisplayTest, TheProgressFileKeepsTheBestStarsAndMedalsAndCountsOnlyTheNextStage) {
    constexpr int32_t kLives = LevelProgress::kNoLifeLost, kHealth = LevelProgress::kAboveHalfHealth,
                      kTime = LevelProgress::kUnderTime;
    LevelProgress p;
    p.RecordWin(2, 1, kLives | kHealth);
    p.RecordWin(2, 3, kLives | kHealth | kTime); // stage 3 before stage 2: the stars count, the stage not
    EXPECT_EQ(p.Of(2).stars, 3);
    EXPECT_EQ(p.Of(2).stages, 1);
    EXPECT_EQ(p.Of(2).MedalsOf(3), 0) << "a stage not won keeps no medals";
    EXPECT_FALSE(p.Of(2).Open(2));
    p.RecordWin(2, 1, kTime);
    EXPECT_EQ(p.Of(2).MedalsOf(1), kLives | kHealth | kTime);
    EXPECT_TRUE(p.Of(2).Open(2));
    EXPECT_FALSE(p.Of(2).Open(3));
    p.RecordWin(2, 2, 0);
    EXPECT_EQ(p.Of(2).stages, 2);
    EXPECT_EQ(p.Of(2).LastOpen(), 2);
    EXPECT_EQ(p.Of(2).stars, 3);
    EXPECT_EQ(p.Of(7), (LevelProgress::Level{}));
    EXPECT_EQ(p.Of(7).LastOpen(), 0);
    EXPECT_EQ(LevelProgress::Read(p.Write()), p);
    std::string problem;
    LevelProgress read = LevelProgress::Read(
        "level 1 stars 9 stages 1\nlevel 3 stars 2 stages 6\nnonsense\nlevel 3 stage 2 medals 5\n"
        "level 3 stage 7 medals 1\nlevel 3 stage 1 medals 8\n",
        &problem);
    EXPECT_EQ(read.Of(1), (LevelProgress::Level{})) << "nine stars is not a count the game keeps";
    EXPECT_EQ(read.Of(3).stars, 2);
    EXPECT_EQ(read.Of(3).stages, 6);
    EXPECT_EQ(read.Of(3).medals, (std::array<int32_t, 6>{0, 5, 0, 0, 0, 0}))
        << "no stage 7, no medal worth 8";
    EXPECT_NE(problem.find("line 1"), std::string::npos) << problem;
    // Medals written for a stage past the last won one open nothing.
    LevelProgress odd = LevelProgress::Read("level 4 stars 1 stages 1\nlevel 4 stage 3 medals 7\n");
    EXPECT_EQ(odd.Of(4).LastOpen(), 1);
    EXPECT_FALSE(odd.Of(4).Open(4));
}

// Retry on the losing panel (and the pause menu's RESTART) flies the lost stage again: the same
// level's battlefield at the same tier, not the level reached.
TEST(ProgressDisplayTest, ARetriedStageIsTheSameStageOfTheSameLevel) {
    test::FreshSave save("skyraid-progress-retry");
    WriteSave(save.folder, 3);
    std::ofstream(save.folder / "PlayerSave.progress")
        << "level 1 stars 3 stages 1\nlevel 1 stage 1 medals 7\n";
    Game game;
    game.OpenMap();
    game.Click("Canvas/LevelsMap/Panel/Card/Level1");
    game.Frames(1);
    game.Click("Canvas/StagesSelector/Panel/Card/Stage2");
    game.Frames(30);
    ASSERT_TRUE(PlayerController::instance);
    PlayerController::instance->playerLost();
    game.Frames(120);
    game.Click("Canvas/LosingPanel/Card/RetryButton");
    game.Frames(60);
    ASSERT_TRUE(GameManager::instance && LevelManager::instance && StartScreen::instance);
    EXPECT_FALSE(StartScreen::instance->isShown()) << "the retry starts at once";
    EXPECT_EQ(GameManager::instance->replayedLevel, 1);
    EXPECT_EQ(GameManager::instance->replayedStage, 2);
    ASSERT_NE(LevelManager::instance->spawnedLevel(), nullptr);
    EXPECT_EQ(LevelManager::instance->spawnedLevel()->name(), "Level01");
    EXPECT_EQ(GameManager::instance->levelNo, 3);
}
