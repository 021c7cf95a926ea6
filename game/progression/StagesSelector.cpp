/*
 * Fills the shared stage buttons for one level and shows them, open and ticked if the level is
 * won, locked otherwise.
 */
#include "game/progression/StagesSelector.h"

#include "engine/core/Reflect.h"
#include "game/progression/LevelStageUI.h"

engine::Ref<StagesSelector> StagesSelector::instance;

SKY_REGISTER_COMPONENT(StagesSelector) {
    r.Field("collection", &StagesSelector::collection);
    r.Field("levelStageUIs", &StagesSelector::levelStageUIs);
    r.Action("CloseLevelStages", &StagesSelector::CloseLevelStages);
}

void StagesSelector::OpenLevelStages(bool AllOpned, int32_t level) {
    // The same buttons serve each level, so they are reset first. Without this, ticks from a won
    // level would still show when an unwon one is opened.
    for (const engine::Ref<LevelStageUI>& stage : levelStageUIs)
        if (stage) stage->SetUnAvaliable(level);
    if (AllOpned)
        for (const engine::Ref<LevelStageUI>& stage : levelStageUIs)
            if (stage) {
                stage->SetAvaliable();
                stage->SetComplete(true);
            }
    if (collection) collection->SetActive(true);
}

void StagesSelector::CloseLevelStages() {
    if (collection) collection->SetActive(false);
}
