#pragma once
// The stage selector: the six stages of one level, open only once the level is won.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LevelStageUI;

class StagesSelector : public engine::Component {
public:
    static engine::Ref<StagesSelector> instance;
    engine::Ref<engine::GameObject> collection;
    std::vector<engine::Ref<LevelStageUI>> levelStageUIs;

    void OpenLevelStages(bool AllOpned, int32_t level);
    void CloseLevelStages();

    void OnCreate() override { instance = this; }
};
