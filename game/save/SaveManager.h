#pragma once
// Owns the in-memory save record, reads it at the start of every level scene, writes it at once or
// 0.2 s later (merged), and starts the level's objects when the player leaves the level map.
// Survives scene reloads; a later copy destroys itself.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/save/LevelProgress.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveFileSystem.h"
#include "game/state/Enums.h"

class SaveManager : public engine::Component {
public:
    static engine::Ref<SaveManager> instance;
    bool hasLoaded = false;
    SaveData activeSave; // authored: the first record, used only until a file exists
    engine::RoutineHandle _asynchronousSave;

    // --- Saving and loading -----------------------------------------------------------------------
    void Save();             // writes now, unless saving is disabled or the level is lost
    void AsynchronousSave(); // one write 0.2 s of game time later for any number of requests
    void Load();
    void SecondLoad();      // the player left the level map: start the level's objects
    void LoadPlayerStats(); // record -> GameManager
    void SecondLoadPlayerStats() {}
    void SavePlayerStats(); // GameManager -> record
    void DeleteSaveData();
    // The switches the save has no field for, in the settings file beside it: read with every load
    // and applied to GameManager, written whenever one changes (a lost level does not hold it back).
    void SaveSettings();
    void LoadSettings();
    // Every won level's best stars, won stages and their medals, in the progress file beside the save: read
    // with every load, written with every win.
    LevelProgress progress;
    void RecordWin(int32_t level, int32_t stage, int32_t medals);

    // --- Unit upgrades ----------------------------------------------------------------------------
    int32_t GetTurrentLevel(SoldierType type) const;
    void UpgradeTurrent(SoldierType type);
    float GetTurrent(SoldierType type) const;

    void ResetAllProgressDatas(); // empties the bunker roster
    void LoadMafiaDatas() {}

    std::string SavePath() const; // data folder / saveName.save, of the first record; fixed for the run

    // Where the file operations go; tests swap in one that fails on purpose.
    SaveFileSystem* fileSystem = &RealFileSystem();

    void OnCreate() override;

private:
    engine::Routine DelayedSave();
    void UseInMemoryRecordAsLoaded();
    void FinishLoad();
    PlayerSaveData& Player(); // the record's player data, created with defaults when absent
    const PlayerSaveData& PlayerOrDefaults() const;

    bool loadingMissingFile_ = false; // Load is waiting for Save to create the file
    bool writesBlocked_ = false;      // the file could not be read, or not be moved aside: never overwrite it
    bool blockNoted_ = false;         // the log has said so once
    mutable std::string filePath_;    // the run's save file, chosen at the first look
    std::unique_ptr<SaveWriter> writer_; // its paths and text buffer, made at the first write
    const std::string& ChosenPath() const;
    mutable std::string lastFolderError_;
};
