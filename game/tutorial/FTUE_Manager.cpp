/*
 * Walks through a list of authored steps, with `index` as the single mark of the current one.
 * SetTutorialStep sets the input flag and starts Phase, which shows the hints after their delay
 * and starts a timer if the step has a display time. A step then ends through that timer or
 * through a matching report to OneInstructionFollowed; both move `index` on and normally start the
 * next step. The routines share `index`, so they read it again after each wait. The input flag
 * lives in GameManager and the completion mark in the save record.
 */
#include "game/tutorial/FTUE_Manager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/airship/PlayerController.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"

using namespace engine;

Ref<FTUE_Manager> FTUE_Manager::instance;

SKY_REGISTER_ENUM(FTUE_StepType, {{"none", 0},
                                  {"CopsComing", 1},
                                  {"SpawnMafia", 2},
                                  {"defendYourMafia", 3},
                                  {"MergeUnits", 4},
                                  {"DragToTheTower", 5},
                                  {"nowWinTheGame", 6},
                                  {"done", 7}});

SKY_REGISTER_RECORD(TutorialSteps) {
    r.Field("_object", &TutorialSteps::_object);
    r.Field("showTime", &TutorialSteps::showTime);
    r.Field("WaitTimeBeforeShowing", &TutorialSteps::WaitTimeBeforeShowing);
    r.Field("StopInput", &TutorialSteps::StopInput);
    r.Field("Updates", &TutorialSteps::Updates);
    r.Field("stepType", &TutorialSteps::stepType);
}

SKY_REGISTER_COMPONENT(FTUE_Manager) {
    r.Field("neverTunOffObjects", &FTUE_Manager::neverTunOffObjects);
    r.Field("tutorialSteps", &FTUE_Manager::tutorialSteps);
    r.Field("touchInputController", &FTUE_Manager::touchInputController);
    r.Field("target", &FTUE_Manager::target);
    r.Field("targetPos", &FTUE_Manager::targetPos);
    r.Action("CustomStart", &FTUE_Manager::CustomStart);
    r.Action("OneInstructionFollowed", &FTUE_Manager::OneInstructionFollowed);
    r.Action("SetTutorialStep", &FTUE_Manager::SetTutorialStep);
    r.Action("OneTutorialStepCompleted", &FTUE_Manager::OneTutorialStepCompleted);
    r.Action("TutorialIsComplete", &FTUE_Manager::TutorialIsComplete);
    r.Action("DisableInputForSecond", &FTUE_Manager::DisableInputForSecond);
    r.Action("DisableInputFor", &FTUE_Manager::DisableInputFor);
    r.Action("StopAfterTime", &FTUE_Manager::StopAfterTime);
    r.Action("StopPermamntly", &FTUE_Manager::StopPermamntly);
    r.Action("FreezForText", &FTUE_Manager::FreezForText);
    r.Action("StopTemporarly", &FTUE_Manager::StopTemporarly);
    r.Action("WaitForInput", &FTUE_Manager::WaitForInput);
    r.Action("WaitingRaycast", &FTUE_Manager::WaitingRaycast);
    r.Action("ChangeTargetPos", &FTUE_Manager::ChangeTargetPos);
}

namespace {
// Gives null when there is no SaveManager or no player data in the active save. Completed then
// answers false, so the tutorial counts as still to be played, and RecordCompleted does nothing.
PlayerSaveData* Record() {
    SaveManager* save = SaveManager::instance.Get();
    return save && save->activeSave.playerSaveData ? &*save->activeSave.playerSaveData : nullptr;
}
bool Completed() {
    const PlayerSaveData* record = Record();
    return record && record->FTUE_Completed;
}
void RecordCompleted() {
    if (PlayerSaveData* record = Record()) record->FTUE_Completed = true;
}
// Without a GameManager input counts as enabled, so reports still get through.
bool InputEnabled() {
    return !GameManager::instance || GameManager::instance->gameInputEnabled;
}
void SetInput(bool enabled) {
    if (GameManager::instance) GameManager::instance->gameInputEnabled = enabled;
}
} // namespace

// --- Lifecycle ------------------------------------------------------------------------------------
void FTUE_Manager::OnCreate() {
    instance = this;
}

void FTUE_Manager::OnStart() {
    playerController = PlayerController::instance;
}

// --- Running the steps ----------------------------------------------------------------------------
void FTUE_Manager::CustomStart() {
    FirstTime = !Completed();
    if (!FirstTime) return;
    if (touchInputController) touchInputController->SetActive(false);
    StartRoutine(Begin());
}

Routine FTUE_Manager::Begin() {
    co_await WaitUntil([] { return SaveManager::instance && SaveManager::instance->hasLoaded; });
    // Hides the objects of every step, those in neverTunOffObjects included, so that the first
    // step starts from a clear screen.
    for (const TutorialSteps& step : tutorialSteps) ShowStep(step, false);
    SetTutorialStep();
}

void FTUE_Manager::SetTutorialStep() {
    if (index < 0 || index >= StepCount()) return;
    // Set before Phase starts its wait, so a step that stops input blocks it during the delay
    // before its hints too.
    SetInput(!tutorialSteps[static_cast<size_t>(index)].StopInput);
    StartRoutine(Phase());
}

Routine FTUE_Manager::Phase() {
    co_await Wait(tutorialSteps[static_cast<size_t>(index)].WaitTimeBeforeShowing);
    // The step may have been ended during the wait, so the index is checked and read afresh; past
    // the last step nothing is shown.
    if (index < 0 || index >= StepCount()) co_return;
    const TutorialSteps& step = tutorialSteps[static_cast<size_t>(index)];
    ShowStep(step, true);
    // The authored calls can themselves move the index, which is why the timer test below looks it
    // up again.
    step.Updates.Invoke(&gameObject());
    // The list of steps is authored and fixed while the scene runs, so `step` stays valid here.
    if (index < StepCount() && tutorialSteps[static_cast<size_t>(index)].showTime != 0)
        StartRoutine(DisplayTimer(tutorialSteps[static_cast<size_t>(index)].showTime));
}

// Ends the current step once its display time is over. If the last of three steps is a `done`
// step, index goes from 2 to 3, SetTutorialStep finds nothing to start, and the closing report,
// with input enabled, reaches TutorialIsComplete.
Routine FTUE_Manager::DisplayTimer(int32_t seconds) {
    co_await Wait(static_cast<float>(seconds));
    if (index < 0 || index >= StepCount()) co_return;
    if (tutorialSteps[static_cast<size_t>(index)].stepType == FTUE_StepType::done)
        index += 1; // a done step leaves its hints shown
    else
        OneTutorialStepCompleted();
    // Both branches have moved index on by one, so index - 1 is the step that has just ended and
    // cannot be below 0.
    if (tutorialSteps[static_cast<size_t>(index - 1)].stepType != FTUE_StepType::nowWinTheGame)
        SetTutorialStep();
    // A finishing step that blocks no input ends as soon as it comes up; past the last step, the
    // tutorial is wrapped up.
    OneInstructionFollowed(FTUE_StepType::nowWinTheGame);
}

// Hides the step's objects and moves the index, nothing more: starting the next step is left to
// the caller.
void FTUE_Manager::OneTutorialStepCompleted() {
    if (index < 0 || index >= StepCount()) return;
    const TutorialSteps& step = tutorialSteps[static_cast<size_t>(index)];
    CurrentStepType = step.stepType;
    for (const Ref<GameObject>& o : step._object) {
        if (!o) continue;
        bool kept =
            std::find(neverTunOffObjects.begin(), neverTunOffObjects.end(), o) != neverTunOffObjects.end();
        if (!kept) o->SetActive(false);
    }
    index += 1;
}

void FTUE_Manager::OneInstructionFollowed(FTUE_StepType _stepType) {
    // This test comes before the end-of-list test, so the wrap-up also waits until input is
    // enabled.
    if (!InputEnabled()) return;
    if (index >= StepCount()) {
        TutorialIsComplete();
        return;
    }
    // With a DragToTheTower step current, a MergeUnits report changes nothing.
    if (index < 0 || _stepType != tutorialSteps[static_cast<size_t>(index)].stepType || !FirstTime) return;
    // Copied before the step is completed, since after that the index points at the next one.
    FTUE_StepType ended = tutorialSteps[static_cast<size_t>(index)].stepType;
    OneTutorialStepCompleted();
    if (ended == FTUE_StepType::nowWinTheGame) {
        FirstTime = false;
        RecordCompleted();
        if (SaveManager::instance) SaveManager::instance->Save();
    } else {
        SetTutorialStep();
    }
    time::SetScale(1); // a step that stopped time lets it run again
}

// Unlike the end of a single step, this also hides the objects in neverTunOffObjects.
void FTUE_Manager::TutorialIsComplete() {
    for (const TutorialSteps& step : tutorialSteps) ShowStep(step, false);
    FirstTime = false;
    RecordCompleted();
    if (SaveManager::instance) SaveManager::instance->AsynchronousSave();
}

void FTUE_Manager::ShowStep(const TutorialSteps& step, bool shown) {
    for (const Ref<GameObject>& o : step._object)
        if (o) o->SetActive(shown);
}

// --- Input and time -------------------------------------------------------------------------------
void FTUE_Manager::DisableInputForSecond() {
    DisableInputFor(1);
}

// The wait is in game time, so while time is stopped the input stays off. The flag is the same one
// the steps use: the start of a step sets it again.
void FTUE_Manager::DisableInputFor(float value) {
    SetInput(false);
    StartRoutine(InputBackAfter(value));
}

Routine FTUE_Manager::InputBackAfter(float seconds) {
    co_await Wait(seconds);
    SetInput(true);
}

void FTUE_Manager::StopAfterTime(float value) {
    StartRoutine(StopAfter(value));
}

Routine FTUE_Manager::StopAfter(float seconds) {
    co_await Wait(seconds);
    time::SetScale(0);
}

// A display timer cannot run out while time is stopped. Within this runner, it is an accepted
// instruction report that sets the scale back to 1.
void FTUE_Manager::StopPermamntly() {
    time::SetScale(0);
}

void FTUE_Manager::FreezForText() {
    time::SetScale(0);
}

// The wait runs on game time, which stands still at scale 0: time stays stopped until something
// else (an instruction performed) restarts it, and the routine sets the scale to 1 `value` seconds
// after that.
void FTUE_Manager::StopTemporarly(float value) {
    time::SetScale(0);
    StartRoutine(RunAgainAfter(value));
}

Routine FTUE_Manager::RunAgainAfter(float seconds) {
    co_await Wait(seconds);
    time::SetScale(1);
}

void FTUE_Manager::ChangeTargetPos() {
    if (target) target->SetPosition(targetPos);
}
