// The battle's pause menu in the shipped game: the battle stands still behind it (time, the airship,
// the sound), Resume gives back what ran before, Escape opens it in battle only, Restart and the way
// back to the map leave the battle, and the player's switches are written beside the save and hold
// after the game is started again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/ColorGradingFeedback.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/airship/PlayerController.h"
#include "game/progression/LevelsMapPanel.h"
#include "game/save/PlayerSettings.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/StartScreen.h"
#include "game/sim/SimSession.h"
#include "game/state/GameManager.h"

#include "tests/app/ShippedGame.h"

namespace {

// One run of the game on the test's save folder: the main scene loaded, the start screen up.
struct Game {
    engine::runtime::Runtime runtime{{.headless = true, .seed = 3}};
    engine::World& world = runtime.world();
    Game() {
        test::Shipped().RegisterScenes(world);
        world.LoadSceneNow("Main");
        Frames(2);
    }
    void Frames(int n) { runtime.Steps(n, SimSession::kFrameTime); }
    void Click(const std::string& path) {
        engine::GameObject* o = world.Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not on the screen";
        button->Click();
    }
    void Play() {
        Click("Canvas/StartPanel/PlayButton");
        Frames(30);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = world.Find(path);
        return o && o->activeInHierarchy();
    }
    engine::vec3 Airship() {
        PlayerController* ship = PlayerController::instance.Get();
        return ship ? ship->transform().position() : engine::vec3(0);
    }
    // The steering thumb held up the screen, so the airship moves whenever the game runs.
    void HoldStick() {
        runtime.input().TouchDown(0, {360, 300});
        Frames(1);
        runtime.input().TouchMove(0, {360, 380});
        Frames(1);
    }
};

const char* kMenu = "Canvas/PauseMenu/Collection";
const char* kCard = "Canvas/PauseMenu/Collection/Card/";

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(PauseMenuTest, TheBattleStandsStillWhileTheMenuIsOpenAndGoesOnAfterResume) {
    test::FreshSave save("skyraid-pause");
    Game game;
    game.Play();
    game.HoldStick();
    game.Frames(30);
    ASSERT_FALSE(game.Shown(kMenu));
    engine::vec3 before = game.Airship();
    game.Frames(10);
    ASSERT_NE(game.Airship(), before) << "the held stick does not move the airship";

    game.Click("Canvas/Hud/PauseButton");
    game.Frames(1);
    ASSERT_TRUE(game.Shown(kMenu));
    EXPECT_TRUE(PauseMenu::IsPaused());
    double clock = engine::time::Now();
    engine::vec3 held = game.Airship();
    game.Frames(120);
    EXPECT_EQ(engine::time::Now(), clock) << "game time ran on behind the menu";
    EXPECT_EQ(game.Airship(), held) << "the airship flew on behind the menu";
    EXPECT_TRUE(engine::Mixer::Current().Pause()) << "the sound plays on behind the menu";
    EXPECT_FALSE(GameManager::instance->gameInputEnabled);

    game.Click(std::string(kCard) + "ResumeButton");
    game.Frames(10);
    EXPECT_FALSE(game.Shown(kMenu));
    EXPECT_FALSE(engine::Mixer::Current().Pause());
    EXPECT_GT(engine::time::Now(), clock);
    EXPECT_NE(game.Airship(), held) << "the airship does not fly again after Resume";
}

TEST(PauseMenuTest, ResumeGivesBackATimeStoppedByALessonAndEscapeOpensTheMenuInBattleOnly) {
    test::FreshSave save("skyraid-pause-back");
    Game game;
    EXPECT_FALSE(PauseMenu::Back()) << "Escape on the start screen is the platform's to handle";
    EXPECT_FALSE(game.Shown(kMenu));
    game.Play();

    // A lesson stops time and takes the controls; the menu opened and closed over it keeps them so.
    engine::time::SetScale(0);
    GameManager::instance->gameInputEnabled = false;
    EXPECT_TRUE(PauseMenu::Back());
    EXPECT_TRUE(game.Shown(kMenu));
    EXPECT_TRUE(PauseMenu::Back()) << "a second Escape closes the menu";
    EXPECT_FALSE(game.Shown(kMenu));
    EXPECT_EQ(engine::time::Scale(), 0.0f);
    EXPECT_FALSE(GameManager::instance->gameInputEnabled);

    engine::time::SetScale(1);
    GameManager::instance->gameInputEnabled = true;
    // The page going out of sight pauses the battle behind the menu; it stays there when it is back.
    EXPECT_TRUE(PauseMenu::PauseBattle());
    EXPECT_TRUE(game.Shown(kMenu));
    EXPECT_TRUE(PauseMenu::PauseBattle()) << "already paused";
    game.Click(std::string(kCard) + "ResumeButton");
    game.Frames(1);
    EXPECT_EQ(engine::time::Scale(), 1.0f);

    // Won, the end panel is the screen: no menu over it.
    GameManager::instance->HasWon(true);
    game.Frames(2);
    EXPECT_FALSE(PauseMenu::PauseBattle());
    EXPECT_FALSE(game.Shown(kMenu));
}

TEST(PauseMenuTest, RestartPlaysTheLevelAgainAndTheMapButtonGoesBackToTheMap) {
    test::FreshSave save("skyraid-pause-leave");
    Game game;
    game.Play();
    game.Click("Canvas/Hud/PauseButton");
    game.Click(std::string(kCard) + "RestartButton");
    game.Frames(60);
    ASSERT_TRUE(StartScreen::instance);
    EXPECT_FALSE(StartScreen::instance->isShown()) << "Restart went back to the start screen";
    EXPECT_TRUE(game.Shown("Canvas/Hud")) << "the restarted battle is not on the screen";
    EXPECT_FALSE(game.Shown(kMenu));
    EXPECT_EQ(engine::time::Scale(), 1.0f);
    EXPECT_FALSE(engine::Mixer::Current().Pause());

    game.Click("Canvas/Hud/PauseButton");
    game.Click(std::string(kCard) + "MapButton");
    game.Frames(60);
    ASSERT_TRUE(StartScreen::instance && LevelsMapPanel::instance);
    EXPECT_TRUE(game.Shown("Canvas/LevelsMap/Panel")) << "the level map is not open";
    EXPECT_FALSE(game.Shown("Canvas/Hud"));
    EXPECT_EQ(engine::time::Scale(), 1.0f);
}

TEST(PauseMenuTest, TheSwitchesAreWrittenBesideTheSaveAndHoldAfterTheGameStartsAgain) {
    test::FreshSave save("skyraid-pause-switches");
    {
        Game game;
        game.Play();
        game.Click("Canvas/Hud/PauseButton");
        for (const char* row : {"Sound", "Music", "Shake", "Flash", "Ghost"})
            game.Click(std::string(kCard) + row + "/Switch");
        game.Frames(1);
        EXPECT_TRUE(game.Shown(std::string(kCard) + "Music/Switch/Off"));
        EXPECT_FALSE(game.Shown(std::string(kCard) + "Music/Switch/On"));
        EXPECT_TRUE(game.Shown(std::string(kCard) + "Haptics/Switch/On"));
        EXPECT_FALSE(engine::Mixer::Current().BusOn(engine::Bus::Music));
        EXPECT_FALSE(engine::Mixer::Current().BusOn(engine::Bus::Effects));
    }
    std::filesystem::path settings = save.folder / "PlayerSave.settings";
    ASSERT_TRUE(std::filesystem::exists(settings));
    EXPECT_EQ(ReadFile(settings), "music off\ncameraShake off\nscreenFlash off\nghost off\n");
    EXPECT_NE(ReadFile(save.folder / "PlayerSave.save").find("isSoundOn"), std::string::npos);

    // Everything the last run set back to on, as a fresh start would find it, then the saved files read.
    engine::Mixer::Current().BusOn(engine::Bus::Music, true);
    engine::Mixer::Current().BusOn(engine::Bus::Effects, true);
    engine::feedback::CameraShakeFeedback::SetEnabled(true);
    engine::feedback::ColorGradingFeedback::SetEnabled(true);
    Game again;
    again.Frames(5);
    GameManager* manager = GameManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->isSoundOn);
    EXPECT_FALSE(manager->isMusicOn);
    EXPECT_TRUE(manager->isHapticOn);
    EXPECT_FALSE(manager->isCameraShakeOn);
    EXPECT_FALSE(manager->isScreenFlashOn);
    EXPECT_FALSE(manager->isGhostOn);
    EXPECT_FALSE(engine::Mixer::Current().BusOn(engine::Bus::Music));
    EXPECT_FALSE(engine::Mixer::Current().BusOn(engine::Bus::Effects));
    EXPECT_FALSE(engine::feedback::CameraShakeFeedback::Enabled());
    EXPECT_FALSE(engine::feedback::ColorGradingFeedback::Enabled());
    again.Play();
    again.Click("Canvas/Hud/PauseButton");
    again.Frames(1);
    EXPECT_TRUE(again.Shown(std::string(kCard) + "Shake/Switch/Off")) << "the menu shows the switch as saved";
    // Put back for the tests after this one.
    for (const char* row : {"Sound", "Music", "Shake", "Flash", "Ghost"})
        again.Click(std::string(kCard) + row + "/Switch");
    again.Click(std::string(kCard) + "ResumeButton");
}

TEST(PauseMenuTest, ASettingsFileIsReadLineByLineAndWhatItCannotReadLeavesTheSwitchOn) {
    struct Case {
        const char* text;
        PlayerSettings expected;
        bool problem;
    };
    const Case cases[] = {
        {"", {}, false},
        {"music off\ncameraShake off\nscreenFlash off\n", {false, false, false}, false},
        {"  music   off  \r\n# a note\n\nscreenFlash on", {false, true, true}, false},
        {"music maybe\ncameraShake off\n", {true, false, true}, true},
        {"subtitles on\nmusic off\n", {false, true, true}, false}, // another game version's switch
        {"ghost off\n", {true, true, true, false}, false},
        {"ghost hidden\nmusic off\n", {false, true, true, true}, true},
    };
    for (const Case& c : cases) {
        PlayerSettings read;
        std::string problem;
        ReadSettingsText(c.text, read, &problem);
        EXPECT_EQ(read, c.expected) << c.text;
        EXPECT_EQ(!problem.empty(), c.problem) << c.text << ": " << problem;
    }
    PlayerSettings all{false, true, false, false};
    PlayerSettings back;
    ReadSettingsText(WriteSettingsText(all), back);
    EXPECT_EQ(back, all);
    EXPECT_EQ(SettingsFilePath("/data/PlayerSave.save"), std::filesystem::path("/data/PlayerSave.settings"));
}
