#pragma once
// The live save record's player data, made with its defaults when the record has none yet;
// nullptr without a save manager.

#include "game/save/SaveManager.h"

inline PlayerSaveData* SavedPlayerRecord() {
    SaveManager* save = SaveManager::instance.Get();
    if (!save) return nullptr;
    if (!save->activeSave.playerSaveData) save->activeSave.playerSaveData.emplace();
    return &*save->activeSave.playerSaveData;
}
