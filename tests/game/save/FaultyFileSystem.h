#pragma once
// The real file system with switches that make one operation fail, the way a killed app or a full
// storage would: the write stops half way, or the rename never happens.

#include <string>

#include "game/save/SaveFileSystem.h"

namespace testdata {

class FaultyFileSystem final : public SaveFileSystem {
public:
    bool failWriteHalfWay = false;
    bool failRename = false;
    bool failRemove = false;
    std::string failRead;   // when not empty: reading fails with these words of the system's
    std::string failLookAt; // when not empty: looking at a file whose name holds it fails
    int writes = 0;
    int renames = 0;

    FileLook Look(const std::filesystem::path& file) override {
        if (!failLookAt.empty() && file.filename().string().find(failLookAt) != std::string::npos)
            return {FileKind::Unknown, "cannot look at it: Input/output error"};
        return RealFileSystem().Look(file);
    }
    using SaveFileSystem::ReadAll;
    FileRead ReadAll(const std::filesystem::path& file, std::string& bytes, size_t limit) override {
        if (!failRead.empty()) return {ReadStatus::Failed, failRead};
        return RealFileSystem().ReadAll(file, bytes, limit);
    }
    FsError WriteAll(const std::filesystem::path& file, std::string_view bytes, bool sync) override {
        ++writes;
        if (failWriteHalfWay) {
            RealFileSystem().WriteAll(file, bytes.substr(0, bytes.size() / 2), false);
            return std::string("cannot write: No space left on device");
        }
        return RealFileSystem().WriteAll(file, bytes, sync);
    }
    FsError Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        ++renames;
        if (failRename) return std::string("cannot rename: Input/output error");
        return RealFileSystem().Rename(from, to);
    }
    FsError Remove(const std::filesystem::path& file) override {
        if (failRemove) return std::string("cannot delete: Input/output error");
        return RealFileSystem().Remove(file);
    }
    FsError SyncFolder(const std::filesystem::path& folder) override {
        return RealFileSystem().SyncFolder(folder);
    }
};

} // namespace testdata
