// The shipped main scene, loaded from the content folder and painted offscreen: the start screen
// and, after Play, the battle HUD must be on the picture. Skipped when the machine has no GL.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/PlayScript.h"
#include "engine/content/Content.h"
#include "engine/core/Screen.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneDraw.h"
#include "engine/ui/Widgets.h"
#include "game/airship/PlayerController.h"
#include "game/canvas/MainCanvas.h"
#include "game/hud/PopupsController.h"
#include "game/level/LevelManager.h"
#include "game/screens/StartScreen.h"
#include "game/sound/GameSounds.h"
#include "game/state/GameManager.h"

namespace {

// Both fixtures use this portrait size. Fingers are given from the bottom left and picture rows
// from the top, so the tests turn one into the other with kHeight: row 1000 is finger height 1280
// - 1000 = 280.
constexpr int kWidth = 720, kHeight = 1280;

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const engine::render::Image& image, int x, int y) {
    std::uint32_t p = image.At(x, y);
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
            static_cast<int>((p >> 16) & 0xFF)};
}

// Loosely: the shade of a widget over whatever shows through its edges and shadows.
::testing::AssertionResult Looks(const engine::render::Image& image, int x, int y, Rgb want,
                                 int tolerance = 24) {
    Rgb got = PixelAt(image, x, y);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b
           << "), expected about (" << want.r << ", " << want.g << ", " << want.b << ")";
}

bool HasText(const engine::render::DrawList& list, const std::string& text) {
    for (const engine::render::UiElement& e : list.ui)
        if (const auto* t = std::get_if<engine::render::UiText>(&e); t && t->text == text) return true;
    return false;
}

class PlayFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument, 0, keeps a video driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Mesa leaves allocations behind when its driver unloads with the last window.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
    }

    void SetUp() override {
        engine::platform::WindowDesc desc = engine::platform::OffscreenWindow(kWidth, kHeight);
        std::string error;
        window = engine::platform::OpenWindow(desc, error);
        if (!window) GTEST_SKIP() << "no display or GL available here: " << error;
        if (!renderer.Init({window->Api() == engine::platform::GlApi::Es30, SKYRAID_CONTENT_DIR "/fonts"},
                           error))
            FAIL() << error;

        dataDir = std::filesystem::temp_directory_path() / ("skyraid-play-frame-" + std::to_string(getpid()));
        engine::platform::SetDataFolder(dataDir);
        RegisterGameSounds();
        ASSERT_TRUE(content.LoadDirectory(SKYRAID_CONTENT_DIR)) << content.ErrorReport();
        window->DrawableSize(engine::Screen::width, engine::Screen::height);
        content.RegisterScenes(runtime.world());
        runtime.world().LoadSceneNow("Main");
    }

    // The folder setting outlives the test, so it is cleared before the folder goes. The error
    // code keeps a failed removal from throwing.
    void TearDown() override {
        engine::platform::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    engine::render::Image Paint(int frames) {
        runtime.Steps(frames);
        engine::runtime::FillDrawList(runtime.world(), &runtime.ui().drawList(), engine::Screen::width,
                                      engine::Screen::height, list);
        renderer.Draw(list);
        return renderer.ReadPixels(list.width, list.height);
    }

    std::unique_ptr<engine::platform::Window> window;
    engine::render::Renderer renderer;
    engine::Content content;
    engine::runtime::Runtime runtime{{true, 7, 1.0f / 60}};
    engine::render::DrawList list;
    std::filesystem::path dataDir;
};

TEST_F(PlayFrameTest, StartScreenIsPaintedOverTheBattlefield) {
    engine::render::Image image = Paint(5);
    ASSERT_EQ(image.width, kWidth);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 16)
        for (int x = 0; x < image.width; x += 16) colours.insert(image.At(x, y) & 0xF0F0F0);
    EXPECT_GT(colours.size(), 20u) << "the picture is nearly one colour";
    EXPECT_TRUE(Looks(image, 360, 1010, {255, 138, 42})) << "the Play button";
    EXPECT_TRUE(HasText(list, "SKYRAID"));
    EXPECT_TRUE(HasText(list, "Level 1")) << "the level waits for the save, which the start screen loads";
    EXPECT_GT(list.meshes[static_cast<int>(engine::render::MeshKind::Cone)].size(), 10u)
        << "the trees of the scenery";
    EXPECT_LE(renderer.DrawCalls(), 20);
}

TEST_F(PlayFrameTest, PlayBringsTheLevelAndTheBattleHud) {
    Paint(3);
    ASSERT_TRUE(StartScreen::instance);
    // A tap on the Play button, as a finger gives it: down one frame, up the next.
    runtime.input().TouchDown(1, {360, static_cast<float>(kHeight) - 1000});
    runtime.Step();
    runtime.input().TouchUp(1, {360, static_cast<float>(kHeight) - 1000});
    engine::render::Image image = Paint(5);
    EXPECT_FALSE(StartScreen::instance->isShown());
    EXPECT_TRUE(HasText(list, "BOMB"));
    EXPECT_TRUE(HasText(list, "0%"));
    EXPECT_TRUE(HasText(list, "$0"));
    EXPECT_TRUE(HasText(list, "Drag low on the screen\nto steer the airship"))
        << "a new player's first lesson";
    EXPECT_TRUE(Looks(image, 610, 1030, {232, 86, 74})) << "the big-bomb button";
    EXPECT_TRUE(Looks(image, 360, 66, {40, 48, 62}, 40)) << "the progress bar's back";
    EXPECT_FALSE(HasText(list, "SKYRAID"));
    EXPECT_LE(renderer.DrawCalls(), 20);
}

// How well the darkest and the brightest few pixels of a part of the picture stand apart: the
// contrast ratio of their relative luminances (1 for a flat patch, 21 for black on white).
double Contrast(const engine::render::Image& image, int x0, int y0, int w, int h) {
    std::vector<double> l;
    for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
            Rgb p = PixelAt(image, x, y);
            auto lin = [](int c) {
                double v = c / 255.0;
                return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            l.push_back(0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b));
        }
    if (l.empty()) return 1;
    std::sort(l.begin(), l.end());
    size_t few = std::max<size_t>(1, l.size() / 50);
    double dark = 0, bright = 0;
    for (size_t i = 0; i < few; ++i) dark += l[i], bright += l[l.size() - 1 - i];
    return (bright / few + 0.05) / (dark / few + 0.05);
}

// Every sky the levels are played under, each over a level of its own ground (the last two on snow).
struct Theme {
    // Theme and level are set apart from each other, which lets one sky be tried over two levels.
    // The name ends up in the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    int theme;
    int level;
    const char* name;
};
// Takes the window, the scene and Paint from PlayFrameTest. Each Theme gets a scene of its own, so
// the values written into the managers don't reach the next case.
class ThemeReadabilityTest : public PlayFrameTest, public ::testing::WithParamInterface<Theme> {};

TEST_P(ThemeReadabilityTest, TheStickRingAndTheHudLabelsStandOutFromTheFrameBehindThem) {
    const Theme& t = GetParam();
    Paint(3);
    ASSERT_TRUE(GameManager::instance && LevelManager::instance);
    GameManager::instance->levelNo = t.level;
    GameManager::instance->levelNoText = t.level;
    LevelManager::instance->themeNumber = t.theme;
    runtime.input().TouchDown(1, {360, static_cast<float>(kHeight) - 1000});
    runtime.Step();
    runtime.input().TouchUp(1, {360, static_cast<float>(kHeight) - 1000});
    Paint(20);
    // A finger holds the stick low on the screen; its ring comes up under it.
    runtime.input().TouchDown(0, {360, 250});
    runtime.Step();
    runtime.input().TouchMove(0, {362, 252});
    engine::render::Image image = Paint(10);
    EXPECT_GE(Contrast(image, 360 - 150, kHeight - 250 - 150, 300, 300), 3.0) << t.name << ": the stick";
    EXPECT_GE(Contrast(image, 30, 36, 160, 60), 3.0) << t.name << ": the level label";
    EXPECT_GE(Contrast(image, 150, 40, 420, 52), 3.0) << t.name << ": the progress bar's label";
    runtime.input().TouchUp(0, {362, 252});
}

// Makes one test per row and ends its name with the row's name, so a failure says which sky it
// was.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeReadabilityTest,
                         ::testing::Values(Theme{0, 1, "Morning"}, Theme{1, 2, "Dusk"}, Theme{2, 3, "Storm"},
                                           Theme{3, 5, "Desert"}, Theme{4, 9, "Arctic"},
                                           Theme{4, 12, "Arctic2"}),
                         [](const ::testing::TestParamInfo<Theme>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

namespace {

// The same shipped scene without a window: what survives a restart.
class MainSceneTest : public ::testing::Test {
protected:
    // Needs no GL, so it runs where the painted tests are skipped. Without a window the screen
    // size is written by hand, again before the scene loads. The three steps let the start screen
    // settle before a test taps on it.
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("skyraid-main-scene-" + std::to_string(getpid()));
        engine::platform::SetDataFolder(dataDir);
        RegisterGameSounds();
        ASSERT_TRUE(content.LoadDirectory(SKYRAID_CONTENT_DIR)) << content.ErrorReport();
        engine::Screen::width = kWidth;
        engine::Screen::height = kHeight;
        content.RegisterScenes(runtime.world());
        runtime.world().LoadSceneNow("Main");
        runtime.Steps(3);
    }
    void TearDown() override {
        engine::platform::SetDataFolder({});
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    // Takes a point as seen in the picture and flips it for the input: (66, 134) is pressed at
    // height 1146. The two steps after the release give the tapped button time to act.
    void Tap(engine::vec2 fromTopLeft) {
        engine::vec2 at{fromTopLeft.x, static_cast<float>(kHeight) - fromTopLeft.y};
        runtime.input().TouchDown(1, at);
        runtime.Step();
        runtime.input().TouchUp(1, at);
        runtime.Steps(2);
    }
    // A path that finds nothing counts as not shown, and so does an active object under an
    // inactive parent.
    bool Shown(const char* path) {
        engine::GameObject* o = runtime.world().Find(path);
        return o && o->activeInHierarchy();
    }
    engine::ui::RectTransform& Rect(const char* path) {
        engine::GameObject* o = runtime.world().Find(path);
        EXPECT_TRUE(o) << path;
        return *o->GetComponent<engine::ui::RectTransform>();
    }
    // Window pixels from the bottom left, as the game reads fingers; one canvas unit per pixel here.
    static engine::vec2 Game(engine::vec2 fromTopLeft) { return {fromTopLeft.x, kHeight - fromTopLeft.y}; }
    // Reads the stick where the game's controls do, through the gamepad binding, so it tests what
    // steering receives and not just where the knob is drawn. Up is positive y.
    engine::vec2 Steered() { return runtime.input().controls().ReadVec2("<Gamepad>/leftStick"); }
    void Play() {
        Tap({360, 980});
        ASSERT_TRUE(Shown("Canvas/Hud"));
    }

    engine::Content content;
    engine::runtime::Runtime runtime{{true, 7, 1.0f / 60}};
    std::filesystem::path dataDir;
};

TEST_F(MainSceneTest, SoundSwitchShowsRightAfterARestart) {
    // These are kept as paths, not pointers: Shown looks them up each time, so the checks after
    // the restart see the new scene's objects.
    const char* on = "Canvas/StartPanel/SoundButton/On";
    const char* off = "Canvas/StartPanel/SoundButton/Off";
    EXPECT_TRUE(Shown(on));
    EXPECT_FALSE(Shown(off));
    Tap({66, 134}); // the sound button
    ASSERT_FALSE(GameManager::instance->isSoundOn);
    EXPECT_TRUE(Shown(off));
    GameManager::instance->RestartFunction();
    runtime.Steps(3);
    EXPECT_FALSE(Shown(on)) << "the new scene's switch shows the sound still off";
    EXPECT_TRUE(Shown(off));
    Tap({66, 134});
    EXPECT_TRUE(GameManager::instance->isSoundOn);
    EXPECT_TRUE(Shown(on)) << "the switch of the new scene follows the button";
}

TEST_F(MainSceneTest, TheStickComesUnderTheFingerWhereverTheLowerScreenIsTouched) {
    Play();
    const char* ring = "Canvas/Hud/Background";
    const char* knob = "Canvas/Hud/Background/Handle";
    // The ring is not the stick's child: moving the stick under the finger would carry it away.
    ASSERT_TRUE(runtime.world().Find(ring) && runtime.world().Find(knob)) << "the stick's ring and knob";
    // The ring is hidden by a zero scale, not by being switched off, so the test looks at the
    // scale and not at Shown.
    EXPECT_EQ(Rect(ring).transform().localScale(), engine::vec3(0, 0, 0)) << "no ring before a touch";
    // Each touch after a release: the stick must take them all, the low ones included.
    const engine::vec2 touches[] = {{360, 1000}, {100, 1230}, {360, 1200}, {640, 560}, {200, 700}};
    for (engine::vec2 touch : touches) {
        runtime.input().TouchDown(1, Game(touch));
        runtime.Step();
        // Less y from the top is up on the screen. For the touch at (360, 1000) the finger goes
        // from height 280 to 430.
        runtime.input().TouchMove(1, Game(touch + engine::vec2(0, -150))); // beyond the knob's range
        runtime.Steps(2);
        engine::vec2 start = Game(touch);
        EXPECT_EQ(Rect(ring).transform().localScale(), engine::vec3(1, 1, 1)) << touch.x << "," << touch.y;
        EXPECT_NEAR(Rect(ring).PivotPoint().x, start.x, 0.01f) << touch.x << "," << touch.y;
        EXPECT_NEAR(Rect(ring).PivotPoint().y, start.y, 0.01f) << touch.x << "," << touch.y;
        EXPECT_NEAR(Rect(knob).PivotPoint().x, start.x, 0.01f) << touch.x << "," << touch.y;
        // The knob goes at most 90 from the ring's middle: for that touch it stops at 280 + 90 =
        // 370, though the finger is at 430.
        EXPECT_NEAR(Rect(knob).PivotPoint().y, start.y + 90, 0.01f) << "the knob stops at its range";
        // A finger past the range gives full deflection, 1, and not 150 / 90.
        EXPECT_NEAR(Steered().y, 1, 1e-4f) << touch.x << "," << touch.y;
        runtime.input().TouchUp(1, Game(touch + engine::vec2(0, -150)));
        runtime.Steps(2);
        EXPECT_EQ(Rect(ring).transform().localScale(), engine::vec3(0, 0, 0)) << touch.x << "," << touch.y;
        EXPECT_EQ(Steered(), engine::vec2(0, 0));
    }
}

TEST_F(MainSceneTest, TheEndPanelsStandAloneAndAHeldStickLetsGo) {
    struct Case {
        const char* panel;
        // The pointer's type picks the setter that takes a bool. HasLost also has a form without
        // arguments, which reads the flag.
        void (GameManager::*flag)(bool);
    };
    for (Case c : {Case{"Canvas/WinningPanel", &GameManager::HasWon},
                   Case{"Canvas/LosingPanel", &GameManager::HasLost}}) {
        // Both cases share one runtime. The restart at the end of a round brings the start screen
        // back, so each round has to press Play again.
        Play();
        runtime.input().TouchDown(1, Game({360, 1000}));
        runtime.Step();
        runtime.input().TouchMove(1, Game({360, 900}));
        runtime.Steps(2);
        ASSERT_GT(Steered().y, 0.5f);
        (GameManager::instance.Get()->*c.flag)(true);
        runtime.Steps(2);
        EXPECT_TRUE(Shown(c.panel));
        for (const char* battle : {"Canvas/Hud", "Canvas/HealthPanel", "Canvas/RadialBarsPanel"})
            EXPECT_FALSE(Shown(battle)) << battle << " behind " << c.panel;
        EXPECT_TRUE(Shown("Canvas/CurrencyPanels/CashPanel")) << "the balance stays in view";
        // The finger is still down here, as TouchUp comes only below. The zero must therefore come
        // from the end of the battle and not from a release.
        EXPECT_EQ(Steered(), engine::vec2(0, 0)) << "the airship must not fly on under " << c.panel;
        // Lifted before the restart, because the next round's tap uses the same finger number.
        runtime.input().TouchUp(1, Game({360, 900}));
        runtime.Step();
        GameManager::instance->RestartFunction();
        runtime.Steps(3);
    }
}

TEST_F(MainSceneTest, AnEnemyThroughFlashesTheScreenRedAndCashPulsesTheBalance) {
    Play();
    MainCanvas* canvas = MainCanvas::instance.Get();
    ASSERT_TRUE(canvas && canvas->redFlash) << "the canvas has a red flash";
    auto* flash = canvas->redFlash->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->color.a, 0) << "no red before anything gets through";
    canvas->redFlash->Play(); // as the end of a road does when an enemy reaches it
    // Looks early in the flash, while the red is still strong. The 60 steps below outlast it.
    runtime.Steps(5);
    EXPECT_GT(flash->color.a, 0.2f);
    runtime.Steps(60);
    EXPECT_EQ(flash->color.a, 0) << "the flash fades out again";

    ASSERT_TRUE(canvas->currencyAnimation) << "the balance has its pulse";
    GameManager::instance->GetCash(100);
    // Checked without a step in between: GetCash itself must start the pulse.
    EXPECT_TRUE(canvas->currencyAnimation->IsPlaying());
    runtime.Steps(30);
    EXPECT_EQ(canvas->currencyAnimation->transform().localScale(), engine::vec3(1, 1, 1))
        << "back to its size";
}

TEST_F(MainSceneTest, TheLosingPanelSaysWhatEndedTheRun) {
    using Cause = PlayerController::LossCause;
    struct Case {
        Cause cause;
        const char* title;
        const char* body;
    };
    const Case cases[] = {
        {Cause::AirshipDestroyed, "AIRSHIP DOWN",
         "Enemy rockets shot\nyour airship down.\nKeep moving to dodge!"},
        {Cause::Lives, "3 GOT THROUGH",
         "Three enemies walked\nthe road to your base.\nBomb them on the way!"},
        {Cause::Base, "BASE LOST", "The enemy destroyed\nyour base.\nTry another run!"},
        {Cause::EnemyPassed, "BASE OVERRUN", "An enemy got\ninto your base.\nStop them on the road!"},
        {Cause::KillerVolume, "AIRSHIP DOWN", "The airship flew into\nthe danger zone.\nKeep clear of it!"},
        {Cause::Unflown, "NOBODY STEERED", "Nobody steered the airship:\nthe enemy took the field."},
        {Cause::None, "AIRSHIP DOWN", "The enemy held the line.\nTry another run!"}, // as authored
    };
    // Every line fits its card, measured with the game's own faces at the labels' sizes: the canvas
    // keeps the card's size on every screen shape.
    engine::render::FontSet fonts;
    std::string fontError;
    ASSERT_TRUE(fonts.LoadFolder(std::string(SKYRAID_CONTENT_DIR) + "/fonts", fontError)) << fontError;
    auto fits = [&](const char* path, const std::string& words) {
        engine::GameObject* o = runtime.world().Find(path);
        auto* label = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        auto* rect = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!label || !rect) return testing::AssertionFailure() << "no label at " << path;
        auto face = label->bold ? engine::render::FontFace::Bold : engine::render::FontFace::Regular;
        engine::render::TextSize size = fonts.Measure(words, label->fontSize, face);
        if (size.width <= rect->rectSize.x && size.height <= rect->rectSize.y)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "\"" << words << "\" is " << size.width << " x " << size.height << " on a label of "
               << rect->rectSize.x << " x " << rect->rectSize.y;
    };
    auto label = [&](const char* path) {
        return runtime.world().Find(path)->GetComponent<engine::ui::Text>()->text;
    };
    for (const Case& c : cases) {
        Play();
        ASSERT_TRUE(PlayerController::instance);
        if (c.cause != Cause::None) PlayerController::instance->NoteLossCause(c.cause);
        PlayerController::instance->playerLost();
        runtime.Step();
        ASSERT_TRUE(Shown("Canvas/LosingPanel"));
        EXPECT_EQ(label("Canvas/LosingPanel/Card/Ribbon/Title"), c.title) << static_cast<int>(c.cause);
        EXPECT_EQ(label("Canvas/LosingPanel/Card/Body"), c.body) << static_cast<int>(c.cause);
        EXPECT_TRUE(fits("Canvas/LosingPanel/Card/Ribbon/Title", c.title));
        EXPECT_TRUE(fits("Canvas/LosingPanel/Card/Body", c.body));
        GameManager::instance->RestartFunction();
        runtime.Steps(3);
    }
}

TEST_F(MainSceneTest, PraisePopsUpAndFadesAndARepeatStartsItOver) {
    Play();
    ASSERT_TRUE(PopupsController::instance);
    engine::GameObject* perfect = runtime.world().Find("Canvas/Hud/Praise/Perfect");
    ASSERT_TRUE(perfect);
    auto* appear = perfect->GetComponent<engine::Animation>();
    auto* word = perfect->GetComponent<engine::ui::Text>();
    EXPECT_FALSE(perfect->activeSelf()) << "no praise before it is earned";
    PopupsController::instance->RunPerfectText();
    runtime.Steps(30);
    EXPECT_TRUE(perfect->activeInHierarchy());
    EXPECT_EQ(word->text, "PERFECT!");
    EXPECT_GT(word->color.a, 0.9f);
    // Taken part way through the animation, as the mark that a fresh start must fall behind.
    float halfway = appear->currentTime();
    PopupsController::instance->RunPerfectText(); // twice in one frame: started over once
    PopupsController::instance->RunPerfectText();
    // No step has run since the second call, so the rewind must happen in the call itself.
    EXPECT_LT(appear->currentTime(), halfway);
    EXPECT_TRUE(appear->IsPlaying());
    runtime.Steps(100);
    EXPECT_EQ(word->color.a, 0) << "the word has faded";
}

TEST_F(MainSceneTest, TheWinningPanelReadsTheAirshipsReward) {
    Play();
    ASSERT_TRUE(PlayerController::instance);
    // Set before the win is declared, because the panel takes its number from here: 750 reads
    // "+750".
    PlayerController::instance->WiningReward = 750;
    GameManager::instance->HasWon(true);
    runtime.Steps(2);
    ASSERT_TRUE(Shown("Canvas/WinningPanel"));
    EXPECT_EQ(runtime.world().Find("Canvas/WinningPanel/Card/Reward")->GetComponent<engine::ui::Text>()->text,
              "+750");
}

} // namespace
