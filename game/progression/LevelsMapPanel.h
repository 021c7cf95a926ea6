#pragma once
// The level map: one numbered icon per level, open up to the level reached; from it a stage is
// entered and the battle begins.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Level_Icon;

class LevelsMapPanel : public engine::Component {
public:
    static engine::Ref<LevelsMapPanel> instance;
    engine::Ref<engine::GameObject> Collection;
    std::vector<engine::Ref<Level_Icon>> level_Icons; // element 0 is level 1

    void OpenLevelsMap();
    void CloseLevelsMap();
    void SetAllLevelData();
    void JumpToGame(int32_t value); // play begins: the panels go and the waves start

    void OnCreate() override { instance = this; }
};
