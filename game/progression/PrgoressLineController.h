#pragma once
// The stage progress line of the battle screen: five squares, the current one lit, the fifth a boss;
// passing the fifth wraps the line to the next five.

#include <cstdint>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"

class StageNumberSquare;

class PrgoressLineController : public engine::Component {
public:
    static engine::Ref<PrgoressLineController> instance;
    std::vector<engine::Ref<StageNumberSquare>> stageNumberSquares;
    int32_t CurrentStageNum = 0; // the lit square
    int32_t ActualStageNum = 0;  // the number before the first square
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::ui::Text> _battleLvl;
    // The squares count the levels: five to a line, every fifth level a boss. The line is loaded from
    // the level reached and moves on when a level is won.
    bool countsLevels = false;

    void SetBattleLvl(int32_t Lvl);
    void LoadData(int32_t _CurrentStageNum, int32_t _ActualStageNum, int32_t CurrentWavesCaount);
    void IntilizeAll();
    void StagePassed();
    void _Event1(); // the end of the wrap animation

    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine FollowLevels();
    void FollowLevelReached();
    bool following_ = false;
};
