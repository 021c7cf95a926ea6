#pragma once
// One stage button of the stage selector. A stage is a harder tier of a won level's battlefield: it
// pays the level's reward times its tier and leaves the level reached where it is. The button shows
// the medals the stage has earned.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/state/Enums.h"

class LevelStageUI : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    StageLevel _stageLevel = StageLevel::one;
    engine::Ref<engine::ui::Text> StageText;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::GameObject> checkedOBJ;  // the tick of a completed stage
    engine::Color _color{0.45f, 0.85f, 0.5f, 1}; // a completed stage's colour
    int32_t stage = 1;                           // 1 to 6
    int32_t _level = 1;
    bool grantSummonCard = true;                             // the stage is not completed yet
    std::vector<engine::Ref<engine::ui::Image>> medalImages; // the stage's three medals
    engine::Color litMedal{1, 0.78f, 0.24f, 1};
    engine::Color unlitMedal{0.55f, 0.52f, 0.48f, 0.6f};

    // --- Operations -------------------------------------------------------------------------------
    void SetUnAvaliable(int32_t level);
    void SetComplete(bool value);
    void SetAvaliable();
    void ShowMedals(int32_t medals); // LevelProgress's medals: each lit when earned
    void EnterLevel();               // the button's action
};
