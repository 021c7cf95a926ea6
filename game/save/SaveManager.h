#pragma once
// Owns the in-memory save record, reads it at the start of every level scene, writes it at once or
// 0.2 s later (merged), and starts the level's objects when the player leaves the level map.
// Survives scene reloads; a later copy destroys itself.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/save/SaveData.h"
#include "game/state/Enums.h"

class SaveManager : public engine::Component {
public:
    static engine::Ref<SaveManager> instance;
    bool hasLoaded = false;
    SaveData activeSave;
    engine::RoutineHandle _asynchronousSave;

    void Save();
    void AsynchronousSave();
    void Load();
    void SecondLoad();
    void LoadPlayerStats();
    void SecondLoadPlayerStats() {}
    void SavePlayerStats();
    void DeleteSaveData();
    int32_t GetTurrentLevel(SoldierType type) const;
    void UpgradeTurrent(SoldierType type);
    float GetTurrent(SoldierType type) const;
    void ResetAllProgressDatas();
    void LoadMafiaDatas() {}

    std::string SavePath() const;  // data folder / saveName.save

    void OnCreate() override;
};
