// The play-time counter: whole seconds of game time into the save record, the testing overlay's
// two labels, and one count across scene reloads.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"
#include "game/state/PlayTimeCounter.h"
#include "tests/game/support/SaveSpy.h"

using namespace engine;

namespace {
class PlayTimeCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A level scene: the game manager, the save manager, the counter with its canvas and labels.
        world.RegisterScene("Level", [this](World& w) {
            ++scenesBuilt;
            w.CreateObject("GameManager")->AddComponent<GameManager>()->isTesting = isTesting;
            w.CreateObject("SaveManager")->AddComponent<SaveManager>()->fileSystem = &saves;
            GameObject* o = w.CreateObject("PlayTime");
            auto* counter = o->AddComponent<PlayTimeCounter>();
            counter->_canvas = o->AddComponent<ui::Canvas>();
            counter->Sesstion = w.CreateObject("Sesstion", &o->transform())->AddComponent<ui::Text>();
            counter->AllPlayTime = w.CreateObject("AllPlayTime", &o->transform())->AddComponent<ui::Text>();
        });
    }

    // Control returns with the counter already running: the frame lets the new scene start, and
    // Load then makes the counter begin and add its first second within the call. Tests therefore
    // start from a total of 1, not 0.
    void LoadAndReadSave() {
        world.LoadSceneNow("Level");
        world.RunFrame(kFrame);
        SaveManager::instance->Load(); // the airship asks for it before the first frame
    }
    // Runs whole frames at 60 a second, rounding the count so that a product just under a whole
    // number does not lose a frame: 2.5 s gives 150 frames.
    void Seconds(double s) {
        for (long i = 0, n = std::lround(s * 60); i < n; ++i) world.RunFrame(kFrame);
    }
    PlayTimeCounter& counter() { return *PlayTimeCounter::instance; }
    int32_t totalSeconds() { return SaveManager::instance->activeSave.playerSaveData->totalSeconds; }
    void SetTotalSeconds(int32_t s) { SaveManager::instance->activeSave.playerSaveData->totalSeconds = s; }
    std::string Session() { return counter().Sesstion->text; }
    std::string Total() { return counter().AllPlayTime->text; }

    static constexpr float kFrame = 1.0f / 60;
    statetest::SaveSpy saves; // before the world: the data folder outlives the save manager
    World world;
    bool isTesting = true;
    int scenesBuilt = 0;
};
} // namespace

TEST_F(PlayTimeCounterTest, CountsNothingBeforeTheSaveIsLoaded) {
    world.LoadSceneNow("Level");
    // Time passing is not enough to start the count. Without the loaded record there is no total
    // to add to, so the label stays empty.
    Seconds(3);
    EXPECT_FALSE(counter().hasStarted);
    EXPECT_EQ(counter().AllPlayTime->text, "");
}

TEST_F(PlayTimeCounterTest, AddsOneSecondAtOnceAndOneForEverySecondOfGameTime) {
    LoadAndReadSave();
    EXPECT_TRUE(counter().hasStarted);
    EXPECT_EQ(totalSeconds(), 1);
    const size_t written = saves.saves.size(); // the first start's file
    Seconds(3);
    EXPECT_EQ(totalSeconds(), 4);
    EXPECT_EQ(saves.saves.size(), written); // in memory; the next save takes it along
    SaveManager::instance->Save();
    ASSERT_EQ(saves.saves.size(), written + 1);
    EXPECT_EQ(saves.saves.back().record.totalSeconds, 4);
}

TEST_F(PlayTimeCounterTest, TheTotalShowsWholeMinutesWithTwoDigits) {
    struct Case {
        int32_t before;
        const char* text;
    };
    // After the tick the totals are 3725, 30, 60 and 6001 s. Dividing by 60 and dropping the rest
    // gives 62, 0, 1 and 100, so half a minute is not rounded up and two digits are a minimum
    // width, not a limit.
    const Case cases[] = {{3724, "TPT: 62"}, {29, "TPT: 00"}, {59, "TPT: 01"}, {6000, "TPT: 100"}};
    LoadAndReadSave();
    for (const Case& c : cases) {
        SetTotalSeconds(c.before);
        Seconds(1); // the next tick adds one second, then writes the label
        EXPECT_EQ(totalSeconds(), c.before + 1);
        EXPECT_EQ(Total(), c.text) << c.before + 1 << " s";
    }
}

TEST_F(PlayTimeCounterTest, TheSessionShowsMinutesAndRoundedSeconds) {
    struct Case {
        float sinceStart;
        const char* text;
    };
    // Minutes are cut and seconds are rounded separately, with no carry between them: 59.7 s is 0
    // whole minutes and 60 rounded seconds, hence "00:60". Hours are not split off, so 3600.4 s
    // reads "60:00".
    const Case cases[] = {{125.2f, "02:05"}, {59.7f, "00:60"},   {9.4f, "00:09"}, {9.6f, "00:10"},
                          {0, "00:00"},      {3600.4f, "60:00"}, {61, "01:01"}};
    LoadAndReadSave();
    for (const Case& c : cases) {
        // Moves the start back instead of running an hour of frames. OnUpdate is called directly
        // so that the clock does not advance between setting the start and reading the label.
        counter().startTime = static_cast<float>(time::Now()) - c.sinceStart;
        counter().OnUpdate();
        EXPECT_EQ(Session(), c.text) << c.sinceStart << " s";
    }
}

TEST_F(PlayTimeCounterTest, PausedTimeIsNotCounted) {
    LoadAndReadSave();
    // Frames keep running while game time stands still, so 300 of them must add nothing. The scale
    // is set back to 1 before the last two seconds are counted.
    time::SetScale(0);
    Seconds(5);
    EXPECT_EQ(totalSeconds(), 1);
    EXPECT_EQ(Session(), "00:00");
    time::SetScale(1);
    Seconds(2);
    EXPECT_EQ(totalSeconds(), 3);
}

TEST_F(PlayTimeCounterTest, ReloadingTheSceneNeitherRestartsNorDuplicatesTheCount) {
    LoadAndReadSave();
    Seconds(2.5);
    PlayTimeCounter* first = &counter();
    float startTime = counter().startTime;
    int32_t before = totalSeconds();

    GameManager::instance->RestartFunction(); // saves, then reloads the scene at the end of the frame
    world.RunFrame(kFrame);
    world.RunFrame(kFrame);
    SaveManager::instance->Load(); // every scene loads the save again
    Seconds(3);
    EXPECT_EQ(scenesBuilt, 2);
    EXPECT_EQ(&counter(), first);
    EXPECT_EQ(world.FindObjectsOfType<PlayTimeCounter>().size(), 1u);
    EXPECT_EQ(counter().startTime, startTime);
    EXPECT_EQ(totalSeconds(), before + 3);
}

TEST_F(PlayTimeCounterTest, TheCanvasShowsOnlyInTestingMode) {
    // Must come before the load, because the scene builder copies the flag into the game manager.
    isTesting = false;
    LoadAndReadSave();
    EXPECT_FALSE(counter()._canvas->enabled());
    EXPECT_FALSE(counter().isTesting);
    Seconds(2);
    EXPECT_EQ(Session(), ""); // the session label is only kept in testing mode
    // Hiding the overlay does not stop the count: 1 at the start plus 2 ticks.
    EXPECT_EQ(totalSeconds(), 3);
}

TEST_F(PlayTimeCounterTest, TestingModeEnablesTheCanvas) {
    LoadAndReadSave();
    EXPECT_TRUE(counter()._canvas->enabled());
    EXPECT_TRUE(counter().isTesting);
}
