#include "game/progression/StagesSelector.h"

#include "engine/core/Reflect.h"
#include <algorithm>

#include "game/progression/LevelStageUI.h"
#include "game/save/SaveManager.h"

engine::Ref<StagesSelector> StagesSelector::instance;

SKY_REGISTER_COMPONENT(StagesSelector) {
    r.Field("collection", &StagesSelector::collection);
    r.Field("levelStageUIs", &StagesSelector::levelStageUIs);
    r.Action("CloseLevelStages", &StagesSelector::CloseLevelStages);
}

void StagesSelector::OpenLevelStages(bool AllOpned, int32_t level) {
    for (const engine::Ref<LevelStageUI>& stage : levelStageUIs)
        if (stage) stage->SetUnAvaliable(level);
    // A won level's stages open one by one: those won are ticked, the next one may be flown.
    if (AllOpned) {
        const SaveManager* save = SaveManager::instance.Get();
        const int32_t won = std::max(save ? save->progress.Of(level).stages : 0, 1);
        for (const engine::Ref<LevelStageUI>& stage : levelStageUIs) {
            if (!stage || stage->stage > won + 1) continue;
            stage->SetAvaliable();
            stage->SetComplete(stage->stage <= won);
        }
    }
    if (collection) collection->SetActive(true);
}

void StagesSelector::CloseLevelStages() {
    if (collection) collection->SetActive(false);
}
