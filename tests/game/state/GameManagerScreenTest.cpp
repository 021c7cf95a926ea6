// Screen resolution, the developer testing keys and the frame-time overlay.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/ui/Gui.h"
#include "game/state/GameHooks.h"
#include "tests/game/support/StateScene.h"

using namespace engine;
using statetest::StateSceneTest;
using State = GameManager::PlayingState;

namespace {
// Covers the manager's screen scaling, its testing keys and its frame-time overlay. The Screen
// values and config flags a test depends on are set before LoadLevel, because the manager is
// created there and asks for its resolution at once. Keys are put down with Press and take effect
// in the frames run afterwards. Results are read from global state such as Screen, time::Scale and
// the interface labels, from the fake save log and from counters.
struct Resolution {
    int width, height;
    int requestedWidth, requestedHeight; // 0: left alone
};

class GameManagerScreenTest : public StateSceneTest {};
} // namespace

TEST_F(GameManagerScreenTest, WideScreensAreScaledDownToTheTargetWidthAndNarrowOnesLeftAlone) {
    LoadLevel();
    // Differs from the 60 that a newly created manager applies, so the check in the loop shows
    // that this field is used.
    gm().targetFps = 30;
    // The height keeps the aspect ratio: 2340 × 720 / 1080 = 1560. A width of exactly 720 counts
    // as narrow enough and makes no request.
    const Resolution cases[] = {
        {720, 1280, 0, 0},       {600, 1024, 0, 0},       {1080, 2340, 720, 1560},
        {1440, 3040, 720, 1520}, {2048, 2880, 720, 1012}, // 1012.5: ties go to the even neighbour
        {2048, 3008, 720, 1058},                          // 1057.5
        {1280, 720, 720, 405},
    };
    for (const Resolution& c : cases) {
        Screen::width = c.width;
        Screen::height = c.height;
        // These are global and would carry over from the previous case; 0 is how a case without a
        // request is recognised.
        Screen::requestedWidth = Screen::requestedHeight = 0;
        Screen::targetFrameRate = 0;
        gm().SetScreenResolution(720);
        EXPECT_EQ(Screen::requestedWidth, c.requestedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(Screen::requestedHeight, c.requestedHeight) << c.width << "x" << c.height;
        if (c.requestedWidth) {
            EXPECT_TRUE(Screen::requestedFullScreen);
        }
        EXPECT_EQ(Screen::targetFrameRate, 30); // in every case
    }
}

TEST_F(GameManagerScreenTest, TheManagerSetsTheResolutionWhenItIsCreated) {
    Screen::width = 1080;
    Screen::height = 2340;
    LoadLevel();
    EXPECT_EQ(Screen::requestedWidth, 720);
    EXPECT_EQ(Screen::requestedHeight, 1560);
    EXPECT_EQ(Screen::targetFrameRate, 60);
}

TEST_F(GameManagerScreenTest, EachTestingKeyDoesItsOneThing) {
    config.isTesting = true;
    LoadLevel();
    ReadSave();
    int wonRoutines = 0;
    GameHooks::startWonRoutine = [&] { ++wonRoutines; };

    Press({Key::Digit1});
    Frames();
    EXPECT_EQ(time::Scale(), 0);
    Press({Key::Digit2});
    Frames();
    EXPECT_EQ(time::Scale(), 0.5f);
    Press({Key::Digit3});
    Frames();
    EXPECT_EQ(time::Scale(), 1);
    Press({Key::Digit4});
    Frames();
    EXPECT_EQ(time::Scale(), 2);
    Press({Key::Digit4});
    Frames();
    EXPECT_EQ(time::Scale(), 3);
    time::SetScale(1);

    Press({Key::M});
    Frames();
    EXPECT_EQ(gm().Currency(), 10000);
    EXPECT_EQ(Find("Canvas/Cash/Label")->GetComponent<ui::Text>()->text, "$10.0K");

    Press({Key::Backspace});
    Frames();
    EXPECT_EQ(saves.deletes, 1);
    EXPECT_FALSE(std::filesystem::exists(SaveManager::instance->SavePath()));

    Press({Key::W});
    Frames();
    EXPECT_EQ(wonRoutines, 1);

    gm().HasStarted(true);
    Press({Key::R});
    Frames();
    EXPECT_EQ(gm().playingState, State::Idle);
    EXPECT_EQ(scenesBuilt, 2);
    Frames(3); // a held key acts only on the frame it went down
    EXPECT_EQ(scenesBuilt, 2);
}

TEST_F(GameManagerScreenTest, WithoutTheWonHookKeyWDoesNothing) {
    config.isTesting = true;
    LoadLevel();
    // No hook is set here, so the key has to cope with an empty one.
    Press({Key::W});
    Frames();
    EXPECT_EQ(gm().playingState, State::Idle);
}

TEST_F(GameManagerScreenTest, WithTestingModeOffNoKeyDoesAnythingAndTheFrameTimeStays) {
    LoadLevel();
    ReadSave();
    int wonRoutines = 0;
    GameHooks::startWonRoutine = [&] { ++wonRoutines; };
    Press({Key::Digit1, Key::Digit2, Key::Digit4, Key::R, Key::Backspace, Key::W, Key::M});
    Frames(2);
    EXPECT_EQ(time::Scale(), 1);
    EXPECT_EQ(scenesBuilt, 1);
    EXPECT_EQ(saves.deletes, 0);
    EXPECT_TRUE(std::filesystem::exists(SaveManager::instance->SavePath()));
    EXPECT_EQ(wonRoutines, 0);
    EXPECT_EQ(gm().Currency(), 0);
    EXPECT_EQ(gm().deltaTime, 0);
    EXPECT_EQ(gm().FrameTimeText(), "0.0 ms (\u221E fps )");
}

TEST_F(GameManagerScreenTest, TestingModeSmoothsTheUnscaledFrameTime) {
    config.isTesting = true;
    LoadLevel(); // one frame
    // Each frame moves the value a tenth of the way to the real frame time, so the first one gives
    // 0.1 × 1/60.
    EXPECT_FLOAT_EQ(gm().deltaTime, 0.1f / 60);
    time::SetScale(0); // the smoothing follows real time
    // After 200 more frames the remaining gap is 0.9 to the power 201 of the start, far below the
    // tolerance.
    Frames(200);
    EXPECT_NEAR(gm().deltaTime, 1.0f / 60, 1e-6f);
    EXPECT_EQ(gm().FrameTimeText(), "16.7 ms (60 fps )");
}

TEST_F(GameManagerScreenTest, FrameTimeTextRoundsLikeTheRestOfTheInterface) {
    LoadLevel();
    gm().deltaTime = 0.016f; // 1/0.016f is 62.4999962: seven digits make it 62.50000
    // The tie at 62.5 goes up to 63, unlike the screen height, where 1012.5 goes to the even 1012.
    EXPECT_EQ(gm().FrameTimeText(), "16.0 ms (63 fps )");
    gm().deltaTime = 0.1f;
    EXPECT_EQ(gm().FrameTimeText(), "100.0 ms (10 fps )");
}

TEST_F(GameManagerScreenTest, TheOverlayCoversTheScreenAnchoredLowerLeftInBlack) {
    config.isShowingFPS = true;
    LoadLevel();
    ui::gui::BeginFrame(); // what the interface service does at each drawing phase
    Frames();
    const auto& labels = ui::gui::Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, gm().FrameTimeText());
    EXPECT_EQ(labels[0].fontSize, 25); // 1280 × 2 ÷ 100
    EXPECT_EQ(labels[0].color, Color::Black());
    EXPECT_EQ(labels[0].alignment, ui::TextAnchor::LowerLeft);
    EXPECT_EQ(labels[0].rect.x, 0);
    EXPECT_EQ(labels[0].rect.y, 0);
    // The label's rectangle spans the whole screen, so its lower-left alignment is what puts the
    // text in the corner.
    EXPECT_EQ(labels[0].rect.width, 720);
    EXPECT_EQ(labels[0].rect.height, 1280);
}

TEST_F(GameManagerScreenTest, NoOverlayUnlessAskedFor) {
    LoadLevel();
    ui::gui::BeginFrame();
    Frames();
    EXPECT_TRUE(ui::gui::Labels().empty());
}
