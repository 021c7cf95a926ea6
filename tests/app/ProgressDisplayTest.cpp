// What the shipped game shows of the player's progress: the map tells won, current and locked levels
// apart with each won level's best stars, a won level's stages are ticked one by one as they are
// won, and the winning panel's five-win bar stays up with the wins it holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/progression/FillabeImageController.h"
#include "game/progression/LevelStageUI.h"
#include "game/progression/Level_Icon.h"
#include "game/progression/LevelsMapPanel.h"
#include "game/progression/StagesSelector.h"
#include "game/save/LevelProgress.h"
#include "game/save/SaveManager.h"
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

TEST(ProgressDisplayTest, TheMapTellsWonCurrentAndLockedLevelsApartWithTheStarsOfEachWin) {
    test::FreshSave save("skyraid-progress-map");
    WriteSave(save.folder, 4);
    std::ofstream(save.folder / "PlayerSave.progress")
        << "level 1 stars 3 stages 2\nlevel 2 stars 1 stages 1\n";
    Game game;
    game.OpenMap();
    ASSERT_TRUE(game.Shown("Canvas/LevelsMap/Panel"));
    EXPECT_EQ(game.LitStars(1), 3);
    EXPECT_EQ(game.LitStars(2), 1);
    EXPECT_EQ(game.LitStars(3), 1) << "a level won before stars were kept shows its win's star";
    EXPECT_EQ(game.LitStars(4), -1) << "the current level shows no stars";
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
        EXPECT_EQ(game.LitStars(1), SaveManager::instance->progress.Of(1).stars);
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

TEST(ProgressDisplayTest, TheProgressFileKeepsTheBestStarsAndCountsOnlyTheNextStage) {
    LevelProgress p;
    p.RecordWin(2, 1, 2);
    p.RecordWin(2, 3, 3); // stage 3 before stage 2: the stars count, the stage does not
    EXPECT_EQ(p.Of(2), (LevelProgress::Level{3, 1}));
    p.RecordWin(2, 2, 1);
    EXPECT_EQ(p.Of(2), (LevelProgress::Level{3, 2}));
    EXPECT_EQ(p.Of(7), (LevelProgress::Level{}));
    EXPECT_EQ(LevelProgress::Read(p.Write()), p);
    std::string problem;
    LevelProgress read =
        LevelProgress::Read("level 1 stars 9 stages 1\nlevel 3 stars 2 stages 6\nnonsense\n", &problem);
    EXPECT_EQ(read.Of(1), (LevelProgress::Level{})) << "nine stars is not a count the game keeps";
    EXPECT_EQ(read.Of(3), (LevelProgress::Level{2, 6}));
    EXPECT_NE(problem.find("line 1"), std::string::npos) << problem;
}
