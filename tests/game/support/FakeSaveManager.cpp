// The save manager's methods for game-state tests (see FakeSaveManager.h); the real ones belong to
// the save subsystem and are not linked into these tests.
#include "tests/game/support/FakeSaveManager.h"

#include "engine/core/World.h"
#include "game/state/PlayTimeCounter.h"

using namespace engine;

Ref<SaveManager> SaveManager::instance;

FakeSaveLog& FakeSaveLog::Get() {
    static FakeSaveLog log;
    return log;
}

int FakeSaveLog::written() const {
    int n = 0;
    for (const SaveCall& c : saves) n += c.written ? 1 : 0;
    return n;
}

namespace {
void Note(const char* what) {
    if (FakeSaveLog::Get().timeline) FakeSaveLog::Get().timeline(what);
}
} // namespace

void SaveManager::OnCreate() {
    World::Current().DontDestroyOnLoad(&gameObject());
    if (!instance)
        instance = this;
    else
        Destroy(&gameObject());
}

void SaveManager::Save() {
    SaveCall call;
    if (GameManager* gm = GameManager::instance.Get()) {
        call.written = !gm->saveDisabled && !gm->hasLost;
        call.state = gm->playingState;
        call.levelNo = gm->levelNo;
        call.currency = gm->Currency();
        call.hasLost = gm->hasLost;
    }
    FakeSaveLog::Get().saves.push_back(call);
    Note("save");
}

void SaveManager::AsynchronousSave() {
    ++FakeSaveLog::Get().asynchronousSaves;
    Note("asyncSave");
}

// Loading marks the record loaded and starts the play-time counter, as the real manager does.
void SaveManager::Load() {
    ++FakeSaveLog::Get().loads;
    if (!activeSave.playerSaveData) activeSave.playerSaveData.emplace();
    hasLoaded = true;
    if (PlayTimeCounter::instance) PlayTimeCounter::instance->Starter();
    Note("load");
}

void SaveManager::SecondLoad() {}
void SaveManager::LoadPlayerStats() {}
void SaveManager::SavePlayerStats() {}
void SaveManager::SaveSettings() {
    Note("settings");
}
void SaveManager::LoadSettings() {}
void SaveManager::RecordWin(int32_t level, int32_t stage, int32_t medals) {
    progress.RecordWin(level, stage, medals);
}

void SaveManager::DeleteSaveData() {
    ++FakeSaveLog::Get().deletes;
    Note("delete");
}

int32_t SaveManager::GetTurrentLevel(SoldierType) const {
    return 1;
}
void SaveManager::UpgradeTurrent(SoldierType) {}
float SaveManager::GetTurrent(SoldierType) const {
    return 0;
}
void SaveManager::ResetAllProgressDatas() {}
std::string SaveManager::SavePath() const {
    return {};
}
