#include "game/save/SaveManager.h"

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "game/level/LevelManager.h"
#include "game/save/PlayerSettings.h"
#include "game/save/SaveFile.h"
#include "game/state/GameManager.h"

engine::Ref<SaveManager> SaveManager::instance;

// --- Authored fields -------------------------------------------------------------------------------------

SKY_REGISTER_RECORD(PlayerSaveData) {
    r.Field("isSoundOn", &PlayerSaveData::isSoundOn);
    r.Field("isHapticOn", &PlayerSaveData::isHapticOn);
    r.Field("FTUE_Completed", &PlayerSaveData::FTUE_Completed);
    r.Field("LevelInProgress", &PlayerSaveData::LevelInProgress);
    r.Field("levelNo", &PlayerSaveData::levelNo);
    r.Field("levelNoText", &PlayerSaveData::levelNoText);
    r.Field("Turret_1_level", &PlayerSaveData::Turret_1_level);
    r.Field("Turret_2_level", &PlayerSaveData::Turret_2_level);
    r.Field("Turret_3_level", &PlayerSaveData::Turret_3_level);
    r.Field("Turret_4_level", &PlayerSaveData::Turret_4_level);
    r.Field("AirShipSetted", &PlayerSaveData::AirShipSetted);
    r.Field("SavedBunkers", &PlayerSaveData::SavedBunkers);
    r.Field("SavedBunkerTurrets", &PlayerSaveData::SavedBunkerTurrets);
    r.Field("healthIncrease", &PlayerSaveData::healthIncrease);
    r.Field("AirShipSpeed", &PlayerSaveData::AirShipSpeed);
    r.Field("_sliderValue", &PlayerSaveData::_sliderValue);
    r.Field("BombLevel", &PlayerSaveData::BombLevel);
    r.Field("SpeedLevel", &PlayerSaveData::SpeedLevel);
    r.Field("mafia_1_damage", &PlayerSaveData::mafia_1_damage);
    r.Field("mafia_2_damage", &PlayerSaveData::mafia_2_damage);
    r.Field("mafia_3_damage", &PlayerSaveData::mafia_3_damage);
    r.Field("mafia_4_damage", &PlayerSaveData::mafia_4_damage);
    r.Field("turret_5_damage", &PlayerSaveData::turret_5_damage);
    r.Field("fillableImage", &PlayerSaveData::fillableImage);
    r.Field("totalSeconds", &PlayerSaveData::totalSeconds);
    r.Field("currency", &PlayerSaveData::currency);
    r.Field("AirShipOwned", &PlayerSaveData::AirShipOwned);
}

// The save file's record, registered by hand: both members of the record may be absent in a file;
// an authored record always has them, so authoring one creates it. The type list calls it as
// SKY_RECORD(SaveData).
void SkyRegisterRecord_SaveData();
void SkyRegisterRecord_SaveData() {
    engine::RecordDesc& desc = engine::RecordDescFor<SaveData>();
    if (desc.registered) return;
    desc.registered = true;
    desc.name = "SaveData";
    engine::FieldDesc saveName;
    saveName.name = "saveName";
    saveName.type = engine::TypeOf<std::string>();
    saveName.access = [](void* owner) -> void* {
        auto& data = *static_cast<SaveData*>(owner);
        if (!data.saveName) data.saveName.emplace();
        return &*data.saveName;
    };
    desc.fields.push_back(std::move(saveName));
    engine::FieldDesc player;
    player.name = "playerSaveData";
    player.type = engine::TypeOf<PlayerSaveData>();
    player.access = [](void* owner) -> void* {
        auto& data = *static_cast<SaveData*>(owner);
        if (!data.playerSaveData) data.playerSaveData.emplace();
        return &*data.playerSaveData;
    };
    desc.fields.push_back(std::move(player));
    engine::Registry::Get().Add(&desc);
}

SKY_REGISTER_COMPONENT(SaveManager) {
    r.Field("activeSave", &SaveManager::activeSave);
    r.Action("Save", &SaveManager::Save);
    r.Action("DeleteSaveData", &SaveManager::DeleteSaveData);
}

namespace {

// The first live component of a registered type anywhere in the scene, found by its name: the
// parts of the level started this way are reached without their headers.
engine::Component* FindLive(engine::World& world, const engine::ComponentType& type) {
    std::vector<engine::GameObject*> pending(world.roots().begin(), world.roots().end());
    for (size_t i = 0; i < pending.size(); ++i) {
        engine::GameObject* object = pending[i];
        if (!object->activeInHierarchy()) continue;
        if (engine::Component* c = type.find(*object); c && c->isActiveAndEnabled()) return c;
        for (engine::Transform* child : object->transform().children())
            pending.push_back(&child->gameObject());
    }
    return nullptr;
}

// Calls an action of the level's object of that type; a part not in this scene is skipped.
void CallAction(engine::World& world, const char* typeName, const char* action) {
    const engine::ComponentType* type = engine::Registry::Get().FindComponent(typeName);
    if (!type) return;
    const engine::ActionDesc* desc = type->FindAction(action);
    if (!desc) return;
    if (engine::Component* target = FindLive(world, *type)) desc->invoke(*target, {});
}

} // namespace

// --- Lifecycle --------------------------------------------------------------------------------------------

void SaveManager::OnCreate() {
    gameObject().world().DontDestroyOnLoad(&gameObject());
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        gameObject().world().Destroy(&gameObject());
    }
}

// --- Saving and loading -----------------------------------------------------------------------------------

std::string SaveManager::SavePath() const {
    return ChosenPath();
}

const std::string& SaveManager::ChosenPath() const {
    static const std::string kNone;
    // The file is chosen once, from the first record, and stays the file of the run: the name in a
    // record read from it is the player's data, not where the next save goes (a file holding
    // another name would send every later save to a file the next start never reads).
    if (!filePath_.empty()) return filePath_;
    engine::platform::DataFolderResult folder = engine::platform::DataFolder();
    if (!folder.ok()) {
        if (folder.error != lastFolderError_)
            engine::log::Error("save: {}; the game goes on without saving", folder.error);
        lastFolderError_ = folder.error;
        return kNone;
    }
    std::string note;
    filePath_ = SaveFilePath(folder.folder, activeSave.saveName, &note).string();
    if (!note.empty()) engine::log::Warning("{}", note);
    return filePath_;
}

void SaveManager::Save() {
    GameManager* game = GameManager::instance.Get();
    bool mayWrite = !(game && (game->saveDisabled || game->hasLost));
    if (mayWrite && writesBlocked_) {
        if (!blockNoted_)
            engine::log::Warning("save: not written: the save file that could not be read is left as it is");
        blockNoted_ = true;
        mayWrite = false;
    }
    if (mayWrite) {
        SavePlayerStats();
        const std::string& path = ChosenPath();
        if (!path.empty()) {
            if (!writer_ || writer_->file.native() != path) writer_ = std::make_unique<SaveWriter>(path);
            if (FsError error = WriteSaveFile(*fileSystem, *writer_, activeSave))
                engine::log::Error("{}; the game keeps its record and writes it at the next save", *error);
        }
    }
    if (!hasLoaded) Load();
}

void SaveManager::AsynchronousSave() {
    if (_asynchronousSave) return;
    _asynchronousSave = StartRoutine(DelayedSave());
    // An inactive manager cannot wait; rather than drop the request, write now.
    if (!_asynchronousSave) Save();
}

engine::Routine SaveManager::DelayedSave() {
    co_await engine::Wait{0.2f};
    Save();
    _asynchronousSave.Clear();
}

void SaveManager::Load() {
    std::string path = SavePath();
    SaveFileRead read;
    if (!path.empty()) read = ReadSaveFile(*fileSystem, path);
    // Every load looks again: a file the system could not give last time may be back.
    writesBlocked_ = false;
    blockNoted_ = false;

    if (read.status == SaveFileStatus::Unreadable) {
        // Not a bad file: the player's progress may be in it. Never moved, never written over.
        engine::log::Error("{}; the game goes on from its own record and saves nothing until it can be read",
                           read.error);
        writesBlocked_ = true;
        UseInMemoryRecordAsLoaded();
        return;
    }

    if (path.empty() || read.status == SaveFileStatus::Missing) {
        // The first start: Save writes the file from the in-memory record and, as nothing is loaded
        // yet, comes back here to read it. When nothing can be written (saving disabled, the level
        // lost, a failed write) the second visit finds no file either and the game goes on from
        // the record it has instead of asking Save again.
        if (loadingMissingFile_) {
            UseInMemoryRecordAsLoaded();
            return;
        }
        loadingMissingFile_ = true;
        Save();
        loadingMissingFile_ = false;
        return;
    }

    if (read.status == SaveFileStatus::Bad) {
        KeptBadFile kept = KeepBadSaveFile(*fileSystem, path, read.error, std::chrono::system_clock::now());
        engine::log::Error("{}", kept.logLine);
        writesBlocked_ = !kept.kept;
        UseInMemoryRecordAsLoaded();
        return;
    }

    std::string loadedName = std::filesystem::path(path).stem().string();
    activeSave = std::move(read.data);
    // A file without a name of its own stays the file it was read from.
    if (!activeSave.saveName) activeSave.saveName = loadedName;
    LoadPlayerStats();
    FinishLoad();
}

void SaveManager::UseInMemoryRecordAsLoaded() {
    LoadPlayerStats();
    FinishLoad();
}

void SaveManager::FinishLoad() {
    hasLoaded = true;
    engine::World& world = gameObject().world();
    CallAction(world, "PlayTimeCounter", "Starter");
    CallAction(world, "GameLevelsMap", "StartMapView");
}

void SaveManager::SecondLoad() {
    engine::World& world = gameObject().world();
    if (LevelManager* level = LevelManager::instance.Get()) level->Starter();
    CallAction(world, "ProgressBar", "Starter");
    CallAction(world, "BombLoader", "Starter");
    CallAction(world, "PlayerController", "Starter");
}

void SaveManager::LoadPlayerStats() {
    PlayerSaveData& p = Player();
    GameManager* game = GameManager::instance.Get();
    if (game) {
        game->IsSoundOn(p.isSoundOn);
        game->IsHapticOn(p.isHapticOn);
        game->Currency(p.currency);
        game->levelNo = p.levelNo;
        game->levelNoText = p.levelNoText;
    }
    LoadSettings();
    SecondLoadPlayerStats();
}

void SaveManager::SavePlayerStats() {
    PlayerSaveData& p = Player();
    if (GameManager* game = GameManager::instance.Get()) {
        p.isSoundOn = game->isSoundOn;
        p.isHapticOn = game->isHapticOn;
        p.levelNo = game->levelNo;
        p.levelNoText = game->levelNoText;
        p.currency = game->Currency();
    }
    p.SavedBunkers.clear();
    p.SavedBunkerTurrets.clear();
}

void SaveManager::LoadSettings() {
    GameManager* game = GameManager::instance.Get();
    std::string path = SavePath();
    if (!game || path.empty()) return;
    std::string error;
    PlayerSettings settings = ReadSettingsFile(*fileSystem, SettingsFilePath(path), &error);
    if (!error.empty()) engine::log::Warning("{}", error);
    game->IsMusicOn(settings.music);
    game->IsCameraShakeOn(settings.cameraShake);
    game->IsScreenFlashOn(settings.screenFlash);
    game->IsGhostOn(settings.ghost);
    error.clear();
    progress = ReadProgressFile(*fileSystem, ProgressFilePath(path), &error);
    if (!error.empty()) engine::log::Warning("{}", error);
}

void SaveManager::RecordWin(int32_t level, int32_t stage, int32_t medals) {
    progress.RecordWin(level, stage, medals);
    GameManager* game = GameManager::instance.Get();
    std::string path = SavePath();
    if ((game && game->saveDisabled) || path.empty()) return;
    if (FsError error = WriteProgressFile(*fileSystem, ProgressFilePath(path), progress))
        engine::log::Error("{}; the map shows this win for this run", *error);
}

void SaveManager::SaveSettings() {
    GameManager* game = GameManager::instance.Get();
    std::string path = SavePath();
    if (!game || game->saveDisabled || path.empty()) return;
    PlayerSettings settings{game->isMusicOn, game->isCameraShakeOn, game->isScreenFlashOn, game->isGhostOn};
    if (FsError error = WriteSettingsFile(*fileSystem, SettingsFilePath(path), settings))
        engine::log::Error("{}; the switches hold for this run", *error);
}

void SaveManager::DeleteSaveData() {
    std::string path = SavePath();
    if (path.empty() || fileSystem->Look(path).kind != FileKind::Regular) return;
    if (FsError error = fileSystem->Remove(path)) engine::log::Error("save file {}: {}", path, *error);
}

PlayerSaveData& SaveManager::Player() {
    if (!activeSave.playerSaveData) activeSave.playerSaveData.emplace();
    return *activeSave.playerSaveData;
}

const PlayerSaveData& SaveManager::PlayerOrDefaults() const {
    static const PlayerSaveData kFresh;
    return activeSave.playerSaveData ? *activeSave.playerSaveData : kFresh;
}

// --- Unit upgrades ----------------------------------------------------------------------------------------

int32_t SaveManager::GetTurrentLevel(SoldierType type) const {
    const PlayerSaveData& p = PlayerOrDefaults();
    switch (type) {
    case SoldierType::Ak47:
        return p.Turret_1_level;
    case SoldierType::RocketLauncher:
        return p.Turret_2_level;
    case SoldierType::Type3:
        return p.Turret_3_level;
    default:
        return p.Turret_4_level;
    }
}

void SaveManager::UpgradeTurrent(SoldierType type) {
    PlayerSaveData& p = Player();
    // A unit at the highest level stays there (its damage keeps to a finite number).
    if (GetTurrentLevel(type) >= kHighestUpgradeLevel) return;
    switch (type) {
    case SoldierType::Ak47:
        p.Turret_1_level += 1;
        p.mafia_1_damage *= 1.2f;
        break;
    case SoldierType::RocketLauncher:
        p.Turret_2_level += 1;
        p.mafia_2_damage *= 1.2f;
        break;
    case SoldierType::Type3:
        p.Turret_3_level += 1;
        p.mafia_3_damage *= 1.2f;
        break;
    case SoldierType::Type4:
        p.Turret_4_level += 1;
        p.mafia_4_damage *= 1.2f;
        break;
    default:
        break;
    }
    AsynchronousSave();
}

float SaveManager::GetTurrent(SoldierType type) const {
    const PlayerSaveData& p = PlayerOrDefaults();
    switch (type) {
    case SoldierType::Ak47:
        return p.mafia_1_damage;
    case SoldierType::RocketLauncher:
        return p.mafia_2_damage;
    case SoldierType::Type4:
        return p.mafia_4_damage;
    default:
        return p.mafia_3_damage;
    }
}

void SaveManager::ResetAllProgressDatas() {
    // The roster's list is reached through its authored field, as the content loader fills it.
    const engine::ComponentType* type = engine::Registry::Get().FindComponent("BunkersManager");
    if (!type) return;
    const engine::FieldDesc* field = type->FindField("bunkerControllers");
    if (!field || field->type->kind != engine::ValueKind::List) return;
    if (engine::Component* roster = FindLive(gameObject().world(), *type))
        field->type->listResize(field->access(type->cast(roster)), 0);
}
