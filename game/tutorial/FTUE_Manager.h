#pragma once
// The first-time tutorial: a runner of authored steps that walks a new player through the first
// level. Each step shows its hints (after an optional delay), may block the player's input, and ends
// either after its display time or when the player performs the instruction it asks for (an
// OneInstructionController of the step's kind reports). Ending the step of kind `nowWinTheGame`
// records the tutorial as done in the save file, and it never runs again.
//
// Every wait is in game time: a stopped time scale holds a step where it is. Apart from the routines
// the runner starts itself, every operation is an entry point for authored events (buttons, pointer
// events, the steps' `Updates`).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PlayerController;

// A step's kind. Only `done` (ends by time and leaves its hints shown) and `nowWinTheGame` (finishes
// the tutorial) mean something to the runner; the others label steps, so that a report of the wrong
// kind cannot end one.
enum class FTUE_StepType : int32_t {
    none = 0,
    CopsComing = 1,
    SpawnMafia = 2,
    defendYourMafia = 3,
    MergeUnits = 4,
    DragToTheTower = 5,
    nowWinTheGame = 6,
    done = 7
};

// One authored step.
struct TutorialSteps {
    std::vector<engine::Ref<engine::GameObject>> _object; // shown when the step starts, hidden when it ends
    int32_t showTime = 0;                                 // seconds; 0: the step waits for its instruction
    float WaitTimeBeforeShowing = 0;                      // seconds between the step's start and its hints
    bool StopInput = false;    // the player's game input is blocked during the step
    engine::EventList Updates; // called when the hints show, with the runner's object
    FTUE_StepType stepType = FTUE_StepType::none;
};

class FTUE_Manager : public engine::Component {
public:
    // --- Fields, in declaration order -------------------------------------------------------------
    static engine::Ref<FTUE_Manager> instance;
    bool FirstTime = false;                                          // the tutorial is running
    std::vector<engine::Ref<engine::GameObject>> neverTunOffObjects; // stay shown when their step ends
    FTUE_StepType CurrentStepType = FTUE_StepType::none;             // kind of the step that ended last
    std::vector<TutorialSteps> tutorialSteps;
    int32_t index = 0; // the current step
    engine::Ref<PlayerController> playerController;
    // The touch camera's controller: switched off for the rest of the scene while the tutorial runs,
    // so dragging steers the airship and never the view.
    engine::Ref<engine::GameObject> touchInputController;
    bool _WaitingForInput = false;
    bool _WaitingRaycast = false;
    engine::Ref<engine::Transform> target; // moved by ChangeTargetPos
    engine::vec3 targetPos{0, 0, 0};

    // --- Running the steps ------------------------------------------------------------------------
    void CustomStart(); // starts the tutorial unless it is completed
    void OneInstructionFollowed(FTUE_StepType _stepType);
    void SetTutorialStep();          // starts the current step
    void OneTutorialStepCompleted(); // ends the current step and moves on
    void TutorialIsComplete();       // hides every hint and records the tutorial as done

    // --- Input and time, for the steps' events ----------------------------------------------------
    void DisableInputForSecond();
    void DisableInputFor(float value);
    void StopAfterTime(float value);
    void StopPermamntly();
    void FreezForText();
    void StopTemporarly(float value); // see the routine: the wait needs time to run again
    void WaitForInput() { _WaitingForInput = true; }
    void WaitingRaycast() { _WaitingRaycast = true; }
    void ChangeTargetPos();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine Begin();
    engine::Routine Phase();
    engine::Routine DisplayTimer(int32_t seconds);
    engine::Routine InputBackAfter(float seconds);
    engine::Routine StopAfter(float seconds);
    engine::Routine RunAgainAfter(float seconds);
    int32_t StepCount() const { return static_cast<int32_t>(tutorialSteps.size()); }
    void ShowStep(const TutorialSteps& step, bool shown);
};
