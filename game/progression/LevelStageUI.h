#pragma once
// One stage button of the stage selector. A stage is one more run of a won level's battlefield:
// it pays the level's reward again and leaves the level reached where it is.

#include <cstdint>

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
    bool grantSummonCard = true; // the stage is not completed yet

    // --- Operations -------------------------------------------------------------------------------
    void SetUnAvaliable(int32_t level);
    void SetComplete(bool value);
    void SetAvaliable();
    void EnterLevel(); // the button's action
};
