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
        if (stage) {
            stage->SetUnAvaliable(level);
            stage->ShowMedals(0);
        }
    // A won level's stages open one by one: those won are ticked, and the next one opens once the
    // last won has all three medals.
    if (AllOpned) {
        const SaveManager* save = SaveManager::instance.Get();
        LevelProgress::Level progress = save ? save->progress.Of(level) : LevelProgress::Level{};
        progress.stages = std::max(progress.stages, 1); // won before its stages were kept
        for (const engine::Ref<LevelStageUI>& stage : levelStageUIs) {
            if (stage) stage->ShowMedals(progress.MedalsOf(stage->stage));
            if (!stage || !progress.Open(stage->stage)) continue;
            stage->SetAvaliable();
            stage->SetComplete(stage->stage <= progress.stages);
        }
    }
    if (collection) collection->SetActive(true);
}

void StagesSelector::CloseLevelStages() {
    if (collection) collection->SetActive(false);
}
