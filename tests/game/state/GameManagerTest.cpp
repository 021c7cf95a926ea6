// The game state: win, loss and restart in their order, the start of play, cash, the switches,
// pause and resume, and the one manager that survives scene reloads.
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/save/SaveData.h"
#include "tests/game/support/StateScene.h"

using namespace engine;
using statetest::StateSceneTest;
using State = GameManager::PlayingState;
using Lines = std::vector<std::string>;

namespace {
class GameManagerTest : public StateSceneTest {
protected:
    void SetUp() override {
        StateSceneTest::SetUp();
        LoadLevel();
        firstFrame = timeline;
        ReadSave(); // a first start: the file is written from the game state
        timeline.clear();
        saves.saves.clear();
    }
    Lines firstFrame; // the timeline of the scene load and the first frame
};
} // namespace

TEST_F(GameManagerTest, AWinReportsShowsThePanelRaisesTheLevelAndThenSaves) {
    gm().HasWon(true);
    EXPECT_EQ(timeline, (Lines{"event:LevelCompleted", R"(event:MissionCompleted missionId="1" reward="100")",
                               "save:written"}));
    EXPECT_EQ(gm().playingState, State::Winning);
    EXPECT_TRUE(Shown("Canvas/Winning"));
    EXPECT_FALSE(Shown("Canvas/Losing"));
    EXPECT_EQ(gm().levelNo, 2);
    EXPECT_EQ(gm().levelNoText, 2);
    ASSERT_EQ(saves.saves.size(), 1u);
    EXPECT_EQ(saves.saves[0].record.levelNo, 2); // the save stores the raised level
    EXPECT_EQ(saves.saves[0].record.levelNoText, 2);
    EXPECT_EQ(saves.saves[0].state, State::Winning);
}

// A level ends once: a second win, or a loss after it, neither raises the level again nor reports.
TEST_F(GameManagerTest, AWinIsCountedOnceAndALossAfterItChangesNothing) {
    gm().HasWon(true);
    gm().HasWon(true);
    gm().HasLost(true);
    EXPECT_EQ(gm().levelNo, 2);
    EXPECT_EQ(gm().levelNoText, 2);
    EXPECT_EQ(saves.saves.size(), 1u);
    EXPECT_EQ(Entries("event:MissionCompleted"),
              (Lines{R"(event:MissionCompleted missionId="1" reward="100")"}));
    EXPECT_TRUE(Entries("event:MissionFailed").empty());
    EXPECT_FALSE(gm().HasLost());
    EXPECT_EQ(gm().playingState, State::Winning);
}

TEST_F(GameManagerTest, ClearingTheWinFlagOnlyStoresIt) {
    gm().HasWon(true);
    timeline.clear();
    // Only true has side effects. Clearing the flag neither undoes the raised level nor leaves the
    // winning state.
    gm().HasWon(false);
    EXPECT_FALSE(gm().HasWon());
    EXPECT_TRUE(timeline.empty());
    EXPECT_EQ(gm().playingState, State::Winning);
    EXPECT_EQ(gm().levelNo, 2);
}

TEST_F(GameManagerTest, ALossReportsShowsThePanelAndItsSaveWritesNothing) {
    gm().GetCash(250);
    gm().HasLost(true);
    Frames(30); // the delayed save of the cash comes due while the loss flag is set
    EXPECT_EQ(timeline,
              (Lines{R"(event:MissionFailed missionId="1")", R"(event:LevelFailed reason="PlayerLost")"}));
    EXPECT_TRUE(saves.saves.empty());
    EXPECT_EQ(gm().playingState, State::Losing);
    EXPECT_TRUE(Shown("Canvas/Losing"));
    EXPECT_FALSE(Shown("Canvas/Winning"));
    EXPECT_EQ(gm().levelNo, 1);
}

TEST_F(GameManagerTest, LossThenRestartWritesTheSaveWithTheCashOfTheLoss) {
    gm().GetCash(250);
    gm().HasLost(true);
    timeline.clear();

    float pulse = 0;
    tween::Tween flash = tween::FloatTo(0, 1, 5, [&](float v) { pulse = v; });
    Frames(1);
    ASSERT_TRUE(flash.IsActive());

    gm().RestartFunction();
    EXPECT_FALSE(flash.IsActive()); // discarded before the scene goes
    EXPECT_EQ(tweens.pooledCount(), 0u);
    EXPECT_EQ(gm().playingState, State::Idle);
    EXPECT_FALSE(gm().HasStarted());
    EXPECT_FALSE(gm().HasWon());
    EXPECT_FALSE(gm().HasLost());
    ASSERT_EQ(saves.saves.size(), 1u);
    EXPECT_EQ(saves.saves[0].record.currency, 250);

    Frames(1); // the scene reloads at the end of the frame
    EXPECT_EQ(timeline, (Lines{"save:written", "scene"}));
}

TEST_F(GameManagerTest, RestartReloadsTheSceneAndTheFirstManagerCarriesOn) {
    GameManager* first = &gm();
    gm().GetCash(40);
    gm().HasWon(true);
    gm().RestartFunction();
    // The reload comes at the end of the first frame; the second one runs the new scene.
    Frames(2);
    EXPECT_EQ(scenesBuilt, 2);
    EXPECT_EQ(&gm(), first);
    // The new scene brings a manager of its own, which has to give way: the first keeps its
    // address, level and cash, and only the state of play starts afresh.
    EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(gm().levelNo, 2);
    EXPECT_EQ(gm().Currency(), 40);
    EXPECT_EQ(gm().playingState, State::Idle);
    EXPECT_TRUE(Shown("Canvas/Prestart"));                  // the new scene's canvas
    EXPECT_EQ(Entries("event:GameplayStarted").size(), 0u); // the copy in the new scene stays silent
}

TEST_F(GameManagerTest, GameplayStartedIsSentOnceBeforeTheFirstFrame) {
    EXPECT_EQ(firstFrame, (Lines{"scene", "event:GameplayStarted"}));
    // Further frames show that the event is tied to the start and does not repeat.
    Frames(3);
    EXPECT_TRUE(Entries("event:GameplayStarted").empty());
}

// A touch after the end does not put the finished level back into play under its end panel.
TEST_F(GameManagerTest, StartingPlayHidesThePrestartPanelButNotAfterTheLevelEnded) {
    gm().HasStarted(true);
    EXPECT_EQ(gm().playingState, State::Playing);
    EXPECT_FALSE(Shown("Canvas/Prestart"));
    gm().HasStarted(false); // only the flag
    EXPECT_FALSE(gm().HasStarted());
    EXPECT_EQ(gm().playingState, State::Playing);

    gm().HasWon(true);
    gm().HasStarted(true);
    EXPECT_EQ(gm().playingState, State::Winning);
    EXPECT_TRUE(gm().HasWon());
    gm().RestartFunction();

    gm().HasLost(true);
    gm().HasStarted(true);
    EXPECT_EQ(gm().playingState, State::Losing);
    EXPECT_TRUE(gm().HasLost());
}

TEST_F(GameManagerTest, EndOfLevelSetsItsStateWhateverTheValue) {
    // Passing false still changes the state; only the stored flag follows the argument.
    gm().IsEoL(false);
    EXPECT_EQ(gm().playingState, State::Eol);
    EXPECT_FALSE(gm().IsEoL());
}

// Numbers at the top of what a save holds: a win on the last level stays on it, cash stops at its
// ceiling, and every coin below it counts (a float past 2^24 would drop some).
TEST_F(GameManagerTest, AWinOnTheLastLevelStaysThereAndCashKeepsEveryCoinUpToItsCeiling) {
    gm().levelNo = kLastLevelNo;
    gm().levelNoText = kLastLevelNo;
    gm().HasWon(true);
    EXPECT_EQ(gm().levelNo, kLastLevelNo);
    EXPECT_EQ(gm().levelNoText, kLastLevelNo);
    gm().Currency(kMostCash - 10);
    gm().GetCash(7);
    EXPECT_EQ(gm().Currency(), kMostCash - 3);
    gm().GetCash(INT32_MAX);
    EXPECT_EQ(gm().Currency(), kMostCash);
    gm().SpendCash(INT32_MAX);
    EXPECT_EQ(gm().Currency(), -kMostCash);
}

TEST_F(GameManagerTest, CashChangesShowTheBalanceAndAskForADelayedSave) {
    gm().GetCash(1500);
    EXPECT_EQ(gm().Currency(), 1500);
    EXPECT_EQ(Find("Canvas/Cash/Label")->GetComponent<ui::Text>()->text, "$1.5K");
    EXPECT_TRUE(Find("Canvas/Cash/Label")->GetComponent<Animation>()->IsPlaying());
    gm().SpendCash(2000); // the callers check affordability, not the manager
    EXPECT_EQ(gm().Currency(), -500);
    EXPECT_EQ(Find("Canvas/Cash/Label")->GetComponent<ui::Text>()->text, "$-500");
    EXPECT_TRUE(saves.saves.empty()); // both changes go in one write a moment later
    Frames(11);
    EXPECT_TRUE(saves.saves.empty());
    Frames(2);
    ASSERT_EQ(saves.saves.size(), 1u);
    EXPECT_EQ(saves.saves[0].record.currency, -500);
    Frames(30);
    EXPECT_EQ(saves.saves.size(), 1u);
}

TEST_F(GameManagerTest, SoundAndHapticButtonsFlipTheirSwitchShowTheirToggleAndSaveAtOnce) {
    gm().SoundButton();
    EXPECT_FALSE(gm().IsSoundOn());
    EXPECT_FALSE(Shown("Canvas/SoundOn"));
    EXPECT_TRUE(Shown("Canvas/SoundOff"));
    gm().HapticButton();
    EXPECT_FALSE(gm().IsHapticOn());
    EXPECT_FALSE(haptics::Enabled());
    EXPECT_FALSE(Shown("Canvas/HapticOn"));
    EXPECT_TRUE(Shown("Canvas/HapticOff"));
    ASSERT_EQ(saves.saves.size(), 2u);
    EXPECT_FALSE(saves.saves[0].record.isSoundOn);
    EXPECT_TRUE(saves.saves[0].record.isHapticOn);
    EXPECT_FALSE(saves.saves[1].record.isHapticOn);

    gm().IsHapticOn(true);
    EXPECT_TRUE(haptics::Enabled());
    EXPECT_TRUE(Shown("Canvas/HapticOn"));
    EXPECT_FALSE(Shown("Canvas/HapticOff"));
}

TEST_F(GameManagerTest, ASwitchWithMissingTogglesIsStillStored) {
    // One list is empty and the other is short by one, so the setters must check the size before
    // they touch either toggle of a pair.
    gm().soundToggles.clear();
    gm().hapticsToggles.resize(1);
    gm().IsSoundOn(false);
    gm().IsHapticOn(false);
    EXPECT_FALSE(gm().IsSoundOn());
    EXPECT_FALSE(gm().IsHapticOn());
}

TEST_F(GameManagerTest, PauseHoldsGameTimeAndTheControlsAndResumeGivesThemBack) {
    gm().PauseFunction();
    EXPECT_EQ(time::Scale(), 0);
    EXPECT_FALSE(gm().gameInputEnabled);
    double before = time::Now();
    Frames(10);
    // Exact comparison is right here: at scale 0 the ten frames add nothing to game time.
    EXPECT_EQ(time::Now(), before);
    gm().ResumeFunction();
    EXPECT_EQ(time::Scale(), 1);
    EXPECT_TRUE(gm().gameInputEnabled);
}
