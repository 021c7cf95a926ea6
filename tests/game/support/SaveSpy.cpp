#include "tests/game/support/SaveSpy.h"

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "game/save/SaveFile.h"

namespace statetest {

namespace {
bool IsSaveFile(const std::filesystem::path& file) {
    return file.extension() == kSaveExtension;
}
} // namespace

SaveSpy::SaveSpy() {
    engine::platform::SetDataFolder(folder_.path());
}

SaveSpy::~SaveSpy() {
    engine::platform::SetDataFolder({});
}

FileLook SaveSpy::Look(const std::filesystem::path& file) {
    return RealFileSystem().Look(file);
}

FileRead SaveSpy::ReadAll(const std::filesystem::path& file, std::string& bytes, size_t limit) {
    return RealFileSystem().ReadAll(file, bytes, limit);
}

FsError SaveSpy::WriteAll(const std::filesystem::path& file, std::string_view bytes, bool sync) {
    return RealFileSystem().WriteAll(file, bytes, sync);
}

// A save file is complete once its temporary copy is renamed over it.
FsError SaveSpy::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    FsError error = RealFileSystem().Rename(from, to);
    if (error || !IsSaveFile(to)) return error;
    SaveWrite write;
    if (GameManager* game = GameManager::instance.Get()) write.state = game->playingState;
    SaveFileRead read = ReadSaveFile(RealFileSystem(), to);
    if (read.status != SaveFileStatus::Loaded)
        ADD_FAILURE() << "the save just written cannot be read: " << read.error;
    if (read.data.playerSaveData) write.record = *read.data.playerSaveData;
    saves.push_back(write);
    if (onSave) onSave();
    return error;
}

FsError SaveSpy::Remove(const std::filesystem::path& file) {
    FsError error = RealFileSystem().Remove(file);
    if (!error && IsSaveFile(file)) ++deletes;
    return error;
}

FsError SaveSpy::SyncFolder(const std::filesystem::path& folder) {
    return RealFileSystem().SyncFolder(folder);
}

} // namespace statetest
