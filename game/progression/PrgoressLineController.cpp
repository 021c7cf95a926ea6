/*
 * Keeps a row of stage squares in step with the player's progress, using the lit square's index
 * and the number before the first square. When the line counts levels, both are worked out from
 * the level reached once the save has loaded, either at creation or later through a waiting
 * routine. StagePassed then moves the light along and wraps after the last square, with _Event1
 * relabelling the row.
 */
#include "game/progression/PrgoressLineController.h"

#include <algorithm>
#include <string>

#include "engine/core/Reflect.h"
#include "game/progression/StageNumberSquare.h"
#include "game/save/SaveManager.h"
#include "game/state/GameHooks.h"
#include "game/state/GameManager.h"

engine::Ref<PrgoressLineController> PrgoressLineController::instance;

SKY_REGISTER_COMPONENT(PrgoressLineController) {
    r.Field("stageNumberSquares", &PrgoressLineController::stageNumberSquares);
    r.Field("CurrentStageNum", &PrgoressLineController::CurrentStageNum);
    r.Field("ActualStageNum", &PrgoressLineController::ActualStageNum);
    r.Field("_animation", &PrgoressLineController::_animation);
    r.Field("_battleLvl", &PrgoressLineController::_battleLvl);
    r.Field("countsLevels", &PrgoressLineController::countsLevels);
    r.Action("SetBattleLvl", &PrgoressLineController::SetBattleLvl);
    r.Action("IntilizeAll", &PrgoressLineController::IntilizeAll);
    r.Action("StagePassed", &PrgoressLineController::StagePassed);
    r.Action("_Event1", &PrgoressLineController::_Event1);
}

void PrgoressLineController::OnCreate() {
    instance = this;
    // The line comes up with the battle screen, when the save is in: it is loaded before the stage's
    // set-up lights its square.
    if (countsLevels && SaveManager::instance && SaveManager::instance->hasLoaded) FollowLevelReached();
    // The hook looks the line up on each call instead of capturing this, so it follows a newer
    // line and does nothing when there is none.
    GameHooks::intilizeAllProgressLines = [] {
        if (PrgoressLineController* line = instance.Get()) line->IntilizeAll();
    };
}

void PrgoressLineController::OnStart() {
    if (countsLevels) StartRoutine(FollowLevels());
}

// The level reached is known once the save is in.
engine::Routine PrgoressLineController::FollowLevels() {
    co_await engine::WaitUntil{[] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};
    // OnCreate may have loaded the line already. Loading it again here could overwrite a step
    // StagePassed has made since.
    if (!following_) FollowLevelReached();
}

void PrgoressLineController::FollowLevelReached() {
    following_ = true;
    // The level reached is not won yet, hence the minus one; the clamp keeps a levelNo of 0 from
    // giving a negative index.
    const int32_t won = GameManager::instance ? std::max(0, GameManager::instance->levelNo - 1) : 0;
    // The integer division drops the remainder. With level 8 reached, 7 are won: square index 2 is
    // lit, the offset is 5, the labels run from 6 to 10 and the battle label says 8.
    LoadData(won % 5, won / 5 * 5, won);
    IntilizeAll();
}

void PrgoressLineController::SetBattleLvl(int32_t Lvl) {
    if (_battleLvl) _battleLvl->SetText("Battle level " + std::to_string(Lvl));
}

void PrgoressLineController::LoadData(int32_t _CurrentStageNum, int32_t _ActualStageNum,
                                      int32_t CurrentWavesCaount) {
    CurrentStageNum = _CurrentStageNum;
    ActualStageNum = _ActualStageNum;
    SetBattleLvl(CurrentWavesCaount + 1);
}

// Lights the current square and renumbers the row, but puts no square out; StagePassed does that
// before it moves the index.
void PrgoressLineController::IntilizeAll() {
    const int32_t squares = static_cast<int32_t>(stageNumberSquares.size());
    if (CurrentStageNum >= 0 && CurrentStageNum < squares)
        if (StageNumberSquare* lit = stageNumberSquares[static_cast<size_t>(CurrentStageNum)].Get())
            lit->TurnOn(CurrentStageNum);
    for (int32_t i = 0; i < squares; ++i)
        if (StageNumberSquare* square = stageNumberSquares[static_cast<size_t>(i)].Get())
            if (square->stageText) square->stageText->SetText(std::to_string(i + ActualStageNum + 1));
}

void PrgoressLineController::StagePassed() {
    const int32_t squares = static_cast<int32_t>(stageNumberSquares.size());
    if (CurrentStageNum >= 0 && CurrentStageNum < squares)
        if (StageNumberSquare* done = stageNumberSquares[static_cast<size_t>(CurrentStageNum)].Get())
            done->TurnOff();
    CurrentStageNum += 1;
    if (CurrentStageNum < squares) {
        if (StageNumberSquare* next = stageNumberSquares[static_cast<size_t>(CurrentStageNum)].Get())
            next->TurnOn(CurrentStageNum);
        return;
    }
    // The row had shown 6 to 10, say: the index returns to 0, the offset goes from 5 to 10 and the
    // new labels are 11 to 15. The step is a fixed five, so the numbering runs on without gaps
    // only with five squares.
    CurrentStageNum = 0;
    ActualStageNum += 5;
    // The wrap animation ends by relabelling the squares; without one they are relabelled now.
    if (_animation) {
        _animation->Play();
        // If Play started nothing, no end of the animation will come to relabel the row, so
        // control falls through to do it now.
        if (_animation->IsPlaying()) return;
    }
    _Event1();
}

void PrgoressLineController::_Event1() {
    IntilizeAll();
}
