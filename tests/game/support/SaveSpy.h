#pragma once
// What the real save manager writes in a game-state test, kept in a fresh data folder of the test's
// own: each save file written (as read back from the file, with the game's state at that moment)
// and each one deleted. The manager writes through it as through the device's file system; it
// changes nothing on the way.

#include <filesystem>
#include <functional>
#include <vector>

#include "TempFolder.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFileSystem.h"
#include "game/state/GameManager.h"

namespace statetest {

struct SaveWrite {
    GameManager::PlayingState state = GameManager::PlayingState::Idle; // the game's, as it was written
    PlayerSaveData record;                                             // what the file holds
};

class SaveSpy final : public SaveFileSystem {
public:
    SaveSpy(); // points the data folder at a fresh folder
    ~SaveSpy() override;
    SaveSpy(const SaveSpy&) = delete;
    SaveSpy& operator=(const SaveSpy&) = delete;

    std::vector<SaveWrite> saves; // in the order written
    int deletes = 0;              // save files deleted
    std::function<void()> onSave; // called after each save file written

    const std::filesystem::path& folder() const { return folder_.path(); }

    // --- The device's file system, watched ------------------------------------------------------------
    FileLook Look(const std::filesystem::path& file) override;
    using SaveFileSystem::ReadAll;
    FileRead ReadAll(const std::filesystem::path& file, std::string& bytes, size_t limit) override;
    FsError WriteAll(const std::filesystem::path& file, std::string_view bytes, bool sync) override;
    FsError Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FsError Remove(const std::filesystem::path& file) override;
    FsError SyncFolder(const std::filesystem::path& folder) override;

private:
    testdata::TempFolder folder_;
};

} // namespace statetest
