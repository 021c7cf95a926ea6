// The tutorial's runner: steps that end by time or by the instruction they ask for, reports of the
// wrong kind or while input is blocked, the finishing step, time stopped by a step, and a tutorial
// already done.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Battle.h"
#include "engine/core/Clock.h"
#include "game/tutorial/FTUE_Manager.h"
#include "game/tutorial/OneInstructionController.h"

namespace {

using Kind = FTUE_StepType;

// The defaults describe a step with no timer, input left alone and no delay, so a test writes out
// only what differs: {Kind::MergeUnits, 2, true} ends after 2 s and blocks input meanwhile.
struct StepSpec {
    Kind kind;
    int32_t showTime = 0;
    bool stopInput = false;
    float waitBefore = 0;
};

// Each test calls Build, then Begin or its own variant of it, then moves the tutorial on with
// reports or by letting time pass, and reads the result through Shown and Completed. The tutorial
// runs over frames, so most checks need some frames between the cause and the check.
class TutorialTest : public ::testing::Test {
protected:
    test::Battle b;
    FTUE_Manager* tutorial = nullptr;
    engine::GameObject* touchCamera = nullptr;
    std::vector<engine::GameObject*> hints; // one per step

    // Call it once per test. Hints are appended and never cleared, while a second call would point
    // tutorial at a new manager, so the letters in Shown would no longer match its steps.
    void Build(const std::vector<StepSpec>& steps) {
        engine::CreationScope scope(b.world);
        engine::GameObject* root = b.world.CreateObject("Tutorial");
        tutorial = root->AddComponent<FTUE_Manager>();
        touchCamera = b.world.CreateObject("TouchCamera");
        tutorial->touchInputController = touchCamera;
        // The step number, the hint's name and its letter go together: step 1 owns Hint1, which
        // Shown prints as B.
        for (size_t i = 0; i < steps.size(); ++i) {
            engine::GameObject* hint = b.world.CreateObject("Hint" + std::to_string(i), &root->transform());
            hints.push_back(hint);
            TutorialSteps step;
            step._object.emplace_back(hint);
            step.stepType = steps[i].kind;
            step.showTime = steps[i].showTime;
            step.StopInput = steps[i].stopInput;
            step.WaitTimeBeforeShowing = steps[i].waitBefore;
            tutorial->tutorialSteps.push_back(std::move(step));
        }
    }
    // The first frame loads the save; the level begins and the tutorial with it.
    void Begin() {
        // This frame must come before CustomStart, because whether the tutorial was already done
        // is read from the loaded save. The three frames after it let the first step come up.
        b.Frame();
        tutorial->CustomStart();
        b.Frames(3);
    }
    // The two frames let the tutorial act on the report and bring up the next step. A test that
    // must prove something happens within the call itself calls the manager directly instead.
    void Report(Kind kind) {
        tutorial->OneInstructionFollowed(kind);
        b.Frames(2);
    }
    std::string Shown() const { // "A-C": which hints are up
        std::string s;
        // The cast matters: 'A' + i is a size_t, and without it the conditional would no longer
        // yield a char. The check is on activeSelf, so only a hint's own switch counts, not the
        // state of its parent.
        for (size_t i = 0; i < hints.size(); ++i) s += hints[i]->activeSelf() ? char('A' + i) : '-';
        return s;
    }
    // Reads the record in memory, which can be true before anything is written. SavedText is the
    // check for the file.
    bool Completed() const { return b.save->activeSave.playerSaveData->FTUE_Completed; }
    // A save file that does not exist gives an empty string, so a search for a tag in it fails
    // instead of crashing.
    std::string SavedText() const {
        std::ifstream in(b.SaveFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(TutorialTest, ATimedStepEndsByItselfAndAWaitingStepOnlyOnItsOwnKindTheLastFinishesAndSaves) {
    // A has a 3 s timer. B and C have a show time of 0, which means no timer: they stay until
    // their own kind is reported.
    Build({{Kind::CopsComing, 3}, {Kind::DragToTheTower, 0}, {Kind::nowWinTheGame, 0}});
    Begin();
    EXPECT_EQ(Shown(), "A--");
    // The two waits bracket the 3 s timer, 2.9 s and then 3.1 s in all. The gap before 3 s leaves
    // room for the frames Begin has already run with A showing.
    b.Seconds(2.9);
    EXPECT_EQ(Shown(), "A--");
    b.Seconds(0.2);
    EXPECT_EQ(Shown(), "-B-"); // A ended after its 3 s; B waits for its instruction
    b.Seconds(5);
    EXPECT_EQ(Shown(), "-B-");
    Report(Kind::CopsComing);
    EXPECT_EQ(Shown(), "-B-") << "a report of another kind ends nothing";
    Report(Kind::DragToTheTower);
    EXPECT_EQ(Shown(), "--C");
    EXPECT_FALSE(Completed());
    // Called directly, with no frame after it, so the checks below prove that the hint goes, the
    // flag is set and the file is written before the call returns.
    tutorial->OneInstructionFollowed(Kind::nowWinTheGame);
    EXPECT_EQ(Shown(), "---");
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(tutorial->FirstTime);
    EXPECT_NE(SavedText().find("<FTUE_Completed>true</FTUE_Completed>"), std::string::npos)
        << "the finishing step is saved at once";
}

TEST_F(TutorialTest, AStepThatBlocksInputIgnoresEveryReportUntilItsTimerEndsIt) {
    // Only the first step blocks input. Its kind matches the first report below, so that report
    // would end the step if blocking did not come first.
    Build({{Kind::MergeUnits, 2, true}, {Kind::nowWinTheGame, 0}});
    Begin();
    EXPECT_FALSE(b.game->gameInputEnabled);
    Report(Kind::MergeUnits);
    // The finishing kind is tried as well: it must not complete the tutorial from behind a
    // blocking step.
    Report(Kind::nowWinTheGame);
    EXPECT_EQ(Shown(), "A-");
    // With the frames already spent in Begin and in the two reports, this passes the 2 s timer.
    b.Seconds(2);
    EXPECT_TRUE(b.game->gameInputEnabled);
    // The timer's end reaches the finishing step, which blocks nothing: it completes at once.
    EXPECT_TRUE(Completed());
}

// A timed step followed by a last step of kind nowWinTheGame: the last step's hints never show when
// it lets input through; when it blocks input it shows and waits.
struct LastStepCase {
    bool lastBlocksInput;
    // The hints up at the end, in the form Shown returns.
    const char* shownAfterTimer;
    bool completed;
};
class TutorialLastStepTest : public TutorialTest, public ::testing::WithParamInterface<LastStepCase> {};

TEST_P(TutorialLastStepTest, TheTimerOfTheStepBeforeTheFinishingStep) {
    const LastStepCase& c = GetParam();
    Build({{Kind::SpawnMafia, 1}, {Kind::nowWinTheGame, 0, c.lastBlocksInput}});
    Begin();
    // Gathered on every frame, since a hint that flashed up for one frame would be gone again by
    // the check at the end.
    bool everShown = false;
    // Enough frames to run well past the first step's 1 s timer.
    for (int i = 0; i < 150; ++i) {
        b.Frame();
        everShown |= hints[1]->activeSelf();
    }
    EXPECT_EQ(Shown(), c.shownAfterTimer);
    EXPECT_EQ(everShown, c.lastBlocksInput);
    EXPECT_EQ(Completed(), c.completed);
}

// The function names each case after its flag. GoogleTest accepts only letters, digits and
// underscores in such names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialLastStepTest,
                         ::testing::Values(LastStepCase{false, "--", true}, LastStepCase{true, "-B", false}),
                         [](const ::testing::TestParamInfo<LastStepCase>& info) {
                             return std::string(info.param.lastBlocksInput ? "LastStepBlocksInput"
                                                                           : "LastStepLetsInputThrough");
                         });

// The stop takes a length of 2 s, but that length is counted in game time, so it cannot run out
// while the scale is 0. Only a report gets time moving, and the 2 s count from there.
TEST_F(TutorialTest, StopTemporarlyHoldsTimeUntilAnInstructionThenSetsTheScaleAgainTwoSecondsLater) {
    Build({{Kind::DragToTheTower, 0}, {Kind::MergeUnits, 0}, {Kind::nowWinTheGame, 0}});
    Begin();
    tutorial->StopTemporarly(2);
    b.Seconds(5);
    EXPECT_EQ(engine::time::Scale(), 0.0f) << "the wait runs on game time, which is stopped";
    Report(Kind::DragToTheTower); // an instruction lets time run again
    EXPECT_EQ(engine::time::Scale(), 1.0f);
    EXPECT_EQ(Shown(), "-B-");
    // A scale other than 1 makes the routine's own write visible. At half speed its 2 s take about
    // 4 s of frames, less the two frames Report ran at full speed.
    engine::time::SetScale(0.5f); // something else slows time meanwhile
    b.Seconds(3.9);               // 1.95 s of game time
    EXPECT_EQ(engine::time::Scale(), 0.5f);
    // About 0.1 s more of game time, which takes the wait from just under 2 s to just over it.
    b.Seconds(0.2);
    EXPECT_EQ(engine::time::Scale(), 1.0f) << "2 s of game time on, the routine sets the scale to 1";
}

TEST_F(TutorialTest, ATutorialAlreadyDoneShowsNothingAndLeavesTheTouchCameraOn) {
    Build({{Kind::DragToTheTower, 0}, {Kind::nowWinTheGame, 0}});
    // The save has to be loaded first, or the flag set on the next line would not be the one
    // CustomStart reads.
    b.Frame();
    b.save->activeSave.playerSaveData->FTUE_Completed = true;
    // Hints are switched off by hand, so any that showed up later would have been switched on by
    // the manager.
    for (engine::GameObject* hint : hints) hint->SetActive(false);
    tutorial->CustomStart();
    b.Seconds(1);
    EXPECT_FALSE(tutorial->FirstTime);
    EXPECT_TRUE(touchCamera->activeSelf());
    EXPECT_EQ(Shown(), "--");
    Report(Kind::DragToTheTower);
    EXPECT_EQ(Shown(), "--");
    // The report did not advance the tutorial either, though its kind matches the first step.
    EXPECT_EQ(tutorial->index, 0);
}

TEST_F(TutorialTest, AStartedTutorialSwitchesTheTouchCameraOffAndWaitsForTheSave) {
    Build({{Kind::DragToTheTower, 0, false, 0.5f}, {Kind::nowWinTheGame, 0}});
    // Makes the starting condition explicit: no save yet, so CustomStart cannot know whether the
    // tutorial is done. It still sets FirstTime and switches the camera off within the call.
    b.save->hasLoaded = false;
    tutorial->CustomStart(); // before the save is loaded
    EXPECT_TRUE(tutorial->FirstTime);
    EXPECT_FALSE(touchCamera->activeSelf());
    b.Frame(); // loads the save
    // The delay is 0.5 s. The hint is checked after about 0.4 s and again after about 0.6 s, on
    // either side of it.
    b.Seconds(0.4);
    EXPECT_EQ(Shown(), "--") << "the step waits its delay before showing";
    b.Seconds(0.2);
    EXPECT_EQ(Shown(), "A-");
}

// Each controller reports the kind it was given. The button's report comes first, while the
// stick's step is waiting, and must change nothing; the same button counts once its own step is
// up.
TEST_F(TutorialTest, ReportsComeThroughTheInstructionControllersOfTheirKind) {
    Build({{Kind::DragToTheTower, 0}, {Kind::MergeUnits, 0}, {Kind::nowWinTheGame, 0}});
    OneInstructionController* stick = nullptr;
    OneInstructionController* bomb = nullptr;
    {
        engine::CreationScope scope(b.world);
        stick = b.world.CreateObject("Stick")->AddComponent<OneInstructionController>();
        stick->_stepType = Kind::DragToTheTower;
        bomb = b.world.CreateObject("BombButton")->AddComponent<OneInstructionController>();
        bomb->_stepType = Kind::MergeUnits;
    }
    Begin();
    bomb->OneInstructionFollowed();
    b.Frames(2);
    EXPECT_EQ(Shown(), "A--");
    stick->OneInstructionFollowed();
    b.Frames(2);
    // The forced report ends B just as a plain one would, which leaves the finishing step showing.
    bomb->ForceOneInstructionFollowed();
    b.Frames(2);
    EXPECT_EQ(Shown(), "--C");
}

TEST_F(TutorialTest, DisablingInputForAWhileAndStoppingTimeLater) {
    Build({{Kind::DragToTheTower, 0}, {Kind::nowWinTheGame, 0}});
    Begin();
    // Blocks input from outside the steps: step A itself does not ask for it, yet reports are
    // ignored all the same.
    tutorial->DisableInputFor(1.5f);
    EXPECT_FALSE(b.game->gameInputEnabled);
    Report(Kind::DragToTheTower);
    EXPECT_EQ(Shown(), "A-") << "no report counts while input is blocked";
    b.Seconds(1.5);
    EXPECT_TRUE(b.game->gameInputEnabled);
    // Time should stop 0.5 s from here, so the scale is read after 0.45 s and again after 0.55 s.
    tutorial->StopAfterTime(0.5f);
    b.Seconds(0.45);
    EXPECT_EQ(engine::time::Scale(), 1.0f);
    b.Seconds(0.1);
    EXPECT_EQ(engine::time::Scale(), 0.0f);
    // One report does two things here: it sets time running and ends step A.
    Report(Kind::DragToTheTower);
    EXPECT_EQ(engine::time::Scale(), 1.0f);
    EXPECT_EQ(Shown(), "-B");
}

// With no steps there is nothing to wait for, but starting alone does not complete the tutorial.
// It takes a report, and even kind none will do.
TEST_F(TutorialTest, AnEmptyTutorialFinishesAtTheFirstReport) {
    Build({});
    Begin();
    EXPECT_FALSE(Completed());
    Report(Kind::none);
    EXPECT_TRUE(Completed());
}

} // namespace
